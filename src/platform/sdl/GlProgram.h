// SPDX-License-Identifier: MIT
// A linked GLSL program built from a vertex and a fragment shader.
#pragma once

#include <string>

#include "platform/sdl/GlApi.h"

namespace platform {

// Owns one GL program object. Needs a current GL context from Build to destruction.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and Error() holds the driver's log.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    // Binds the program for drawing.
    void Use() const { glUseProgram(_id); }
    // Location of a uniform (-1 if the driver dropped it).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
    GLuint Id() const { return _id; }
    const std::string& Error() const { return _error; }

private:
    GLuint Compile(GLenum kind, const char* source);

    GLuint _id = 0;
    std::string _name;
    std::string _error;
};

}  // namespace platform
