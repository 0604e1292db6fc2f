// SPDX-License-Identifier: MIT
// A linked GLSL program built from a vertex and a fragment shader.
#include "platform/sdl/GlProgram.h"

#include <string_view>

namespace platform {

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

namespace {

// The shaders are written for GL 3.3 core. WebGL2 reads the same code as GLSL ES 3.00
// once the version line says so and floats get a default precision.
std::string ForThisGl(const char* source) {
    std::string text(source);
#ifdef __EMSCRIPTEN__
    constexpr std::string_view desktop = "#version 330 core";
    if (text.compare(0, desktop.size(), desktop) == 0)
        text.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
#endif
    return text;
}

}  // namespace

GLuint GlProgram::Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    const std::string text = ForThisGl(source);
    const char* code = text.c_str();
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        _error = _name + (kind == GL_VERTEX_SHADER ? " vertex shader: " : " fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    _name = name;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        _error = _name + " link: " + log;
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    return true;
}

}  // namespace platform
