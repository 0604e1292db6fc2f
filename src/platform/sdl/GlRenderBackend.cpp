// SPDX-License-Identifier: MIT
// The OpenGL 3.3 backend: draws the scene, then its canvases, into the window.
#include "platform/sdl/GlRenderBackend.h"

#include <cstring>

#include "engine/Log.h"

namespace platform {

GlRenderBackend::GlRenderBackend() = default;

GlRenderBackend::~GlRenderBackend() {
    const GLuint textures[] = {_pictureTexture, _glyphTexture};
    glDeleteTextures(2, textures);
}

GLuint GlRenderBackend::MakeTexture(GLint format, int width, int height, const void* pixels, GLenum channels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

bool GlRenderBackend::Init(const std::string& fontPath) {
    const std::string path = fontPath.empty() ? FontAtlas::FindDefaultFont() : fontPath;
    if (path.empty())
        engine::Log::Warn("no DejaVu Sans Bold found (set BRICKROLL_FONT); text will not be drawn");
    else if (!_font.Load(path))
        engine::Log::Warn(_font.Error() + "; text will not be drawn");

    _pictureTexture = MakeTexture(GL_RGBA8, PictureAtlas::Size, PictureAtlas::Size, _pictures.Pixels().data(), GL_RGBA);
    // Without a font the glyph texture is one clear pixel, so the program still has one to read.
    const std::uint8_t clear = 0;
    _glyphTexture = _font.IsLoaded()
                        ? MakeTexture(GL_R8, _font.Width(), _font.Height(), _font.Pixels().data(), GL_RED)
                        : MakeTexture(GL_R8, 1, 1, &clear, GL_RED);
    if (!_world.Init(_pictureTexture, _pictures)) {
        _error = _world.Error();
        return false;
    }
    if (!_ui.Init(_pictureTexture, _pictures, _glyphTexture, _font)) {
        _error = _ui.Error();
        return false;
    }
    return true;
}

void GlRenderBackend::Render(const engine::RenderFrame& frame) {
    _world.Draw(frame, _viewport);
    _ui.AddCanvases(frame.scene);
    _ui.Flush(_viewport);
}

bool GlRenderBackend::ReadPixels(RgbaImage& out) const {
    if (_viewport.x <= 0 || _viewport.y <= 0) return false;
    out.width = _viewport.x;
    out.height = _viewport.y;
    out.pixels.resize(static_cast<std::size_t>(out.width * out.height * 4));
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifndef __EMSCRIPTEN__
    glReadBuffer(GL_BACK);  // WebGL always reads the picture being drawn
#endif
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // GL's rows run from the bottom; pictures are kept top row first.
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < out.height / 2; ++y) {
        std::uint8_t* a = &out.pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &out.pixels[static_cast<std::size_t>(out.height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window has no use for alpha; a screenshot should not be see-through.
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
