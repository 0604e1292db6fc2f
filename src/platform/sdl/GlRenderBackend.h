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
    // For overlays drawn after the frame (the pause screen).
    GlUiPass& Ui() { return _ui; }
    const FontAtlas& Font() const { return _font; }

private:
    static GLuint MakeTexture(GLint format, int width, int height, const void* pixels, GLenum channels);

    std::string _error;
    glm::ivec2 _viewport{540, 960};
    PictureAtlas _pictures;
    FontAtlas _font;
    GLuint _pictureTexture = 0, _glyphTexture = 0;
    GlWorldPass _world;
    GlUiPass _ui;
};

}  // namespace platform
