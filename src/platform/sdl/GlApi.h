// SPDX-License-Identifier: MIT
// The OpenGL 3.3 core functions, declared by the system's headers and resolved by libOpenGL.
#pragma once

#ifdef __EMSCRIPTEN__
// In a browser: WebGL2, which has every call the renderer makes.
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
