// SPDX-License-Identifier: MIT
// The OpenGL 3.3 backend: draws the scene, then its canvases, into the window.
#include "platform/sdl/GlRenderBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/MipLevels.h"

namespace platform {

GlRenderBackend::GlRenderBackend() = default;

GlRenderBackend::~GlRenderBackend() {
    const GLuint textures[] = {_pictureTexture, _glyphTexture, _kept.texture};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(1, &_kept.framebuffer);
    glDeleteFramebuffers(1, &_scaled.framebuffer);
    const GLuint buffers[] = {_scaled.colour, _scaled.depth};
    glDeleteRenderbuffers(2, buffers);
}

GLuint GlRenderBackend::MakeTexture(GLint format, int width, int height, const void* pixels, GLenum channels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, GL_UNSIGNED_BYTE, pixels);
#ifndef __EMSCRIPTEN__
    // A software renderer compiles a program of its own for each format it makes mip levels
    // of, which made up a third of the time to the first frame: the levels are made here.
    const int bytes = channels == GL_RGBA ? 4 : 1;
    if (PowersOfTwo(width, height) && (channels == GL_RGBA || channels == GL_RED)) {
        const auto* first = static_cast<const std::uint8_t*>(pixels);
        std::vector<std::uint8_t> level(first, first + static_cast<std::size_t>(width) * height * bytes);
        for (int l = 1; width > 1 || height > 1; ++l) {
            level = HalveImage(level, width, height, bytes);
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, l, format, width, height, 0, channels, GL_UNSIGNED_BYTE, level.data());
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
#else
    glGenerateMipmap(GL_TEXTURE_2D);
#endif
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
    // A multisampled window's picture would come back resolved, its edges no longer the
    // samples the rest of the frame is drawn over: such a window (a GPU's, where drawing
    // costs little) draws every frame.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    _keepingWorks = sampleBuffers == 0;
    return true;
}

void GlRenderBackend::SetShortcuts(bool on) {
    _shortcuts = on;
    _ui.SetShortcuts(on);
    _kept.valid = false;
}

GLuint GlRenderBackend::Target() {
    if (_output.x <= 0 || _output == _viewport || _scaled.refused) return 0;
    if (_scaled.size != _viewport) {
        if (!_scaled.framebuffer) glGenFramebuffers(1, &_scaled.framebuffer);
        if (!_scaled.colour) glGenRenderbuffers(1, &_scaled.colour);
        if (!_scaled.depth) glGenRenderbuffers(1, &_scaled.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _scaled.colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _viewport.x, _viewport.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _scaled.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _viewport.x, _viewport.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _scaled.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _scaled.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _scaled.depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            engine::Log::Warn("cannot draw into a picture of another size than the window's; drawn at the window's");
            _scaled.refused = true;
            return 0;
        }
        _scaled.size = _viewport;
    }
    return _scaled.framebuffer;
}

void GlRenderBackend::Render(const engine::RenderFrame& frame) {
    _target = Target();
    // Refused, the frame is drawn over the window's whole size instead.
    if (!_target && _output.x > 0 && _output != _viewport) _viewport = _output;
    glBindFramebuffer(GL_FRAMEBUFFER, _target);
    _ui.AddCanvases(frame.scene);
    const WindowDim dim = _ui.TakeWindowDim(_viewport);
    _world.Collect(frame, _viewport);
    const PixelRect whole = PixelRect::Whole(_viewport);
    // What this frame draws otherwise than the last one, in the scene or the interface.
    ChangedRegion changed = _world.ChangedSinceLastFrame();
    changed.Include(_ui.ChangedSinceLastFrame(_viewport));
    const bool keeping = _shortcuts && _keepingWorks;
    if (!keeping || _kept.size != _viewport) _kept.valid = false;
    // Most of the window drawn again under a scissor saves nothing over drawing it all,
    // and costs the copies besides.
    const bool partial = _kept.valid && changed.Area() * 10 <= whole.Area() * 6;
    _lastReused = partial;
    _lastRedrawn.Clear();
    _lastRedrawn.Include(partial ? changed : ChangedRegion::Of(whole));
    const std::size_t quads = _ui.QuadCount();
    if (partial) {
        DrawKept();
        // The last frame's picture, and this frame drawn anew over what changed: the same
        // pixels as this frame drawn whole, since nothing else covers any other pixel.
        glEnable(GL_SCISSOR_TEST);
        for (std::size_t i = 0; i < changed.Count(); ++i) {
            const PixelRect& r = changed[i];
            glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
            _world.Draw(dim.Uniform());
            _ui.Draw(_viewport, 0, quads);
        }
        glDisable(GL_SCISSOR_TEST);
        for (std::size_t i = 0; i < changed.Count() && _kept.valid; ++i) _kept.valid = Keep(changed[i]);
    } else {
        _world.Draw(dim.Uniform());
        _ui.Draw(_viewport, 0, quads);
        // While the camera holds still the next frame is likely to change less: keep this one.
        // (While it moves, every frame changes everywhere, and a copy would be wasted.)
        _kept.valid = keeping && _world.ViewAsLastFrame() && Keep(whole);
    }
    _ui.EndFrame();
    if (_target) {
        // Stretched over the window, smoothed.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _viewport.x, _viewport.y, 0, 0, _output.x, _output.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

bool GlRenderBackend::Keep(const PixelRect& rect) {
    if (_kept.size != _viewport || !_kept.texture) {
        if (!_kept.texture) glGenTextures(1, &_kept.texture);
        glBindTexture(GL_TEXTURE_2D, _kept.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _viewport.x, _viewport.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!_kept.framebuffer) glGenFramebuffers(1, &_kept.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _kept.framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _kept.texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _target);
        _kept.size = _viewport;
        if (!complete) {
            engine::Log::Warn("cannot keep the window's picture in a texture; every frame is drawn in full");
            _keepingWorks = false;
            return false;
        }
        // A new texture holds nothing yet: only a whole picture can start it.
        if (rect != PixelRect::Whole(_viewport)) return false;
    }
    // From the window into the texture.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _kept.framebuffer);
    glBlitFramebuffer(rect.min.x, rect.min.y, rect.max.x, rect.max.y, rect.min.x, rect.min.y, rect.max.x, rect.max.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _target);
    if (glGetError() != GL_NO_ERROR) {
        engine::Log::Warn("cannot copy the window's picture into a texture; every frame is drawn in full");
        _keepingWorks = false;
        return false;
    }
    return true;
}

void GlRenderBackend::DrawKept() {
    // A plain copy, which a software renderer does as one: faster than drawing it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _kept.framebuffer);
    glBlitFramebuffer(0, 0, _viewport.x, _viewport.y, 0, 0, _viewport.x, _viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target);
}

bool GlRenderBackend::ReadPixels(RgbaImage& out) const {
    const glm::ivec2 size = _output.x > 0 ? _output : _viewport;
    if (size.x <= 0 || size.y <= 0) return false;
    out.width = size.x;
    out.height = size.y;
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
