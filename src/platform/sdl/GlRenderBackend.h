// SPDX-License-Identifier: MIT
// The OpenGL 3.3 backend: draws the scene, then its canvases, into the window.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "platform/sdl/ChangedRegion.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlUiPass.h"
#include "platform/sdl/GlWorldPass.h"
#include "platform/sdl/PictureAtlas.h"
#include "platform/sdl/PngFile.h"

namespace platform {

// Draws frames handed over by the render system (set it with
// RenderSystem::SetBackend). Each frame: clear to the camera's background, the 3D scene,
// then the UI pass over the whole window.
// A screen's backdrop over the whole window is folded into the 3D scene and what lies
// under it (no window-sized blend). While the camera holds still (a pause, a frozen end of
// level, a card over a death or the first launch), the last frame's picture is kept in a
// texture: a frame copies it back and draws the scene and the interface again only over
// the part of the window where anything moved, changed, came or went (under a scissor),
// then keeps that part. On a software renderer, drawing is most of a frame's cost.
// The camera moving, the window dim changing or most of the window changing draws the
// whole frame. (A multisampled window draws every frame whole.)
// Note: needs the window's GL context current from Init to destruction.
class GlRenderBackend : public engine::RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Builds programs, meshes and textures. fontPath empty: FontAtlas::FindDefaultFont().
    // A missing font only costs the text (logged once); a refused shader fails (Error()).
    bool Init(const std::string& fontPath = {});
    const std::string& Error() const { return _error; }

    // Size of the picture drawn, in pixels; set before each frame.
    void SetViewport(glm::ivec2 pixels) { _viewport = pixels; }
    glm::ivec2 Viewport() const { return _viewport; }
    // Size of the window's own picture, in pixels. Where it differs from the viewport, the
    // frame is drawn into a picture of the viewport's size and stretched over the window.
    void SetOutput(glm::ivec2 pixels) { _output = pixels; }

    void Render(const engine::RenderFrame& frame) override;

    // Copies what the window shows into the image, at the window's size (call before the swap).
    bool ReadPixels(RgbaImage& out) const;

    GlWorldPass& World() { return _world; }
    GlUiPass& Ui() { return _ui; }
    const FontAtlas& Font() const { return _font; }

    // Off: every frame is drawn in full, each layer blended in turn (the plain way, to
    // compare pictures with).
    void SetShortcuts(bool on);
    // Whether the last frame started from the kept picture, and which window pixels it drew
    // (all of them for a whole frame).
    bool LastFrameReused() const { return _lastReused; }
    const ChangedRegion& LastRedrawn() const { return _lastRedrawn; }

private:
    static GLuint MakeTexture(GLint format, int width, int height, const void* pixels, GLenum channels);
    // Copies a part of what the window shows now into the kept picture (made or resized as
    // needed; a new one takes only the whole window). False: nothing is kept.
    bool Keep(const PixelRect& rect);
    // Draws the kept picture over the whole window.
    void DrawKept();
    // Where the frame is drawn: the window (0), or a picture of the viewport's size while
    // the output is of another (made or resized as needed; 0 where the driver refuses one).
    GLuint Target();

    std::string _error;
    glm::ivec2 _viewport{540, 960};
    glm::ivec2 _output{0, 0};  // 0: the viewport's
    // The picture a scaled frame is drawn into.
    struct Scaled {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        glm::ivec2 size{0};
        bool refused = false;
    } _scaled;
    GLuint _target = 0;
    PictureAtlas _pictures;
    FontAtlas _font;
    GLuint _pictureTexture = 0, _glyphTexture = 0;
    GlWorldPass _world;
    GlUiPass _ui;
    // The kept picture: the last frame's, when valid.
    struct Kept {
        GLuint texture = 0, framebuffer = 0;
        glm::ivec2 size{0};
        bool valid = false;
    } _kept;
    ChangedRegion _lastRedrawn;
    bool _shortcuts = true;
    bool _keepingWorks = true;  // false in a multisampled window, or once the driver refused to copy one
    bool _lastReused = false;
};

}  // namespace platform
