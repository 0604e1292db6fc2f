// SPDX-License-Identifier: MIT
// The OpenGL 3.3 core functions, declared by the system's headers and resolved by libOpenGL.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
