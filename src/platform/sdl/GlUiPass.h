// SPDX-License-Identifier: MIT
// Draws the widgets of the scene's canvases, and any overlay, over the 3D scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ChangedRegion.h"
#include "platform/sdl/WindowDim.h"

namespace engine {
class Graphic;
class Scene;
}  // namespace engine

namespace platform {

class FontAtlas;
class PictureAtlas;

// How much of a rectangle shows (the filled images' rule).
struct UiFill {
    enum class Kind { None, Radial, Horizontal, Vertical };
    Kind kind = Kind::None;
    float amount = 1.0f;
};

// Collects quads in window pixels (top left origin, y down) and draws them in a few calls,
// in the order they were added: images with pictures and fills, then glyphs of text.
// On a software renderer every covered pixel counts, a textured one most: plain
// rectangles (backdrops, the insides of rounded panels and of their straight edges) read
// no texture, backdrops stacked over the same rectangle are drawn as one, and the last
// backdrop over the whole window can be taken out of the list (TakeWindowDim) and folded
// into whatever is drawn before it, instead of blending a window-sized layer.
// Note: the y axis is flipped against GL's, so face culling stays off here.
class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Builds the program; false (and Error()) if the driver refuses it. The font may be
    // unloaded (text is then skipped).
    bool Init(GLuint pictureTexture, const PictureAtlas& pictures, GLuint glyphTexture, const FontAtlas& font);
    const std::string& Error() const { return _error; }

    // Adds every visible image and text of the scene's canvases, in draw order.
    void AddCanvases(const engine::Scene& scene);
    // A picture (by name; empty is a plain rectangle) over a window rectangle.
    void AddImage(const engine::UiRect& rect, std::string_view picture, const glm::vec4& color, UiFill fill = {});
    // Text laid out in a window rectangle, `size` pixels a line, lines broken at '\n'.
    void AddText(const engine::UiRect& rect, std::string_view text, float size, engine::TextAlignment alignment,
                 const glm::vec4& color);
    // Takes the last plain rectangle over the whole viewport out of the list and returns
    // its colour (alpha 0: there is none); the quads added before it are drawn dimmed by it,
    // and the caller draws its own picture (the 3D scene) dimmed the same way. Call once,
    // after everything is added.
    WindowDim TakeWindowDim(glm::ivec2 viewport);
    // Quads in the list.
    std::size_t QuadCount() const { return _vertices.size() / 4; }
    // The window pixels (GL's way up) the list may draw otherwise than the last frame's:
    // around each quad that is not the one in its place last frame, where it was and where
    // it is; the whole viewport when the window dim changed. Call after TakeWindowDim.
    ChangedRegion ChangedSinceLastFrame(glm::ivec2 viewport) const;
    // Draws quads [from, to) of the list over the viewport, in order.
    void Draw(glm::ivec2 viewport, std::size_t from, std::size_t to);
    // Keeps this frame's list to compare the next one with, and starts a new list.
    void EndFrame();

    // Off: rounded panels are drawn from the picture all around their border, and
    // TakeWindowDim takes nothing (the backdrop is blended as a layer), the plain way to
    // compare the picture with.
    void SetShortcuts(bool on) { _shortcuts = on; }

    // Quads drawn by the last frame.
    int LastQuadCount() const { return _lastQuads; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;
        glm::vec4 params;
        glm::vec2 step;  // texture units a window pixel along x and y
    };
    // Which program draws a quad.
    enum class Kind { Plain, Picture, Glyph, Fill };
    static Kind KindOf(const Vertex& v) {
        if (v.params.x > 1.5f) return Kind::Plain;
        if (v.params.x > 0.5f) return Kind::Glyph;
        return v.params.y > 0.5f ? Kind::Fill : Kind::Picture;
    }
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                 glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& params);
    // A rectangle of plain colour; one right after another over the same rectangle is
    // folded into it, so stacked backdrops cost one layer of the screen, not several.
    void AddPlain(glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void AddGraphic(const engine::Graphic& graphic);
    // A rounded panel (the "rounded" picture) in nine parts of its border and middle, its
    // solid parts as plain rectangles where filtering cannot tell them from the picture.
    void AddRounded(const engine::UiRect& rect, const glm::vec4& uv, const glm::vec4& color, const glm::vec4& params);

    std::string _error;
    GlProgram _pictureProgram, _glyphProgram, _fillProgram;
    GlProgram _plainProgram;  // runs of plain rectangles: the cheapest fill a renderer has
    const GlProgram& ProgramOf(Kind kind) const;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::size_t _vertexCapacity = 0;
    std::size_t _indexQuads = 0;
    GLuint _pictureTexture = 0, _glyphTexture = 0;
    const PictureAtlas* _pictures = nullptr;
    const FontAtlas* _font = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<Vertex> _lastVertices;  // last frame's list, to tell what stayed the same
    WindowDim _dim, _lastDim;
    std::size_t _dimmedQuads = 0, _lastDimmedQuads = 0;  // quads drawn under the dim
    bool _shortcuts = true;
    bool _uploaded = false;  // this frame's list is in the vertex buffer
    std::vector<std::uint32_t> _indices;
    std::vector<const engine::Graphic*> _graphics;
    std::vector<std::string> _unknownPictures;
    int _lastQuads = 0, _drawnQuads = 0;
};

}  // namespace platform
