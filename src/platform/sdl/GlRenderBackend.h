// SPDX-License-Identifier: MIT
// The OpenGL 3.3 backend: draws the scene, then its canvases, into the window.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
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
// under it (no window-sized blend). While the scene stands still (a pause, a frozen end of
// level) and the interface's first quads stay the same, the picture of both is kept in a
// texture after the second such frame and copied back instead of drawn again; only what
// changed is drawn over it. On a software renderer that is most of a frame's cost.
// (A multisampled window draws every frame.)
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

    // Size of the drawable in pixels; set before each frame.
    void SetViewport(glm::ivec2 pixels) { _viewport = pixels; }
    glm::ivec2 Viewport() const { return _viewport; }

    void Render(const engine::RenderFrame& frame) override;

    // Copies what has been drawn into the back buffer (call before the swap).
    bool ReadPixels(RgbaImage& out) const;

    GlWorldPass& World() { return _world; }
    GlUiPass& Ui() { return _ui; }
    const FontAtlas& Font() const { return _font; }

    // Off: every frame is drawn in full, each layer blended in turn (the plain way, to
    // compare pictures with).
    void SetShortcuts(bool on);
    // Whether the last frame started from the kept picture, and how many interface quads
    // that picture held.
    bool LastFrameReused() const { return _lastReused; }
    std::size_t KeptQuads() const { return _kept.quads; }

private:
    static GLuint MakeTexture(GLint format, int width, int height, const void* pixels, GLenum channels);
    // Copies what the window shows now into the kept picture (made or resized as needed).
    bool Keep(std::size_t quads);
    // Draws the kept picture over the whole window.
    void DrawKept();

    std::string _error;
    glm::ivec2 _viewport{540, 960};
    PictureAtlas _pictures;
    FontAtlas _font;
    GLuint _pictureTexture = 0, _glyphTexture = 0;
    GlWorldPass _world;
    GlUiPass _ui;
    // The kept picture: the 3D scene and the first `quads` interface quads.
    struct Kept {
        GLuint texture = 0, framebuffer = 0;
        glm::ivec2 size{0};
        std::size_t quads = 0;
        bool valid = false;
    } _kept;
    bool _shortcuts = true;
    bool _keepingWorks = true;  // false in a multisampled window, or once the driver refused to copy one
    bool _lastReused = false;
};

}  // namespace platform
