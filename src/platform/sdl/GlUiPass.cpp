// SPDX-License-Identifier: MIT
// Draws the widgets of the scene's canvases, and any overlay, over the 3D scene.
#include "platform/sdl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/common.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlShaderSources.h"
#include "platform/sdl/PictureAtlas.h"

namespace platform {

// Turns widgets into a list of quads in window pixels and draws that list in the order it was
// filled. Images and text end in AddQuad, four vertices a quad, while plain colour passes through
// AddPlain, which may fold it into the quad before. The x of a quad's params tells KindOf which of
// four programs draws it. After Init, a frame runs in this order: add everything, TakeWindowDim,
// ChangedSinceLastFrame, Draw over one or more ranges, EndFrame. The first Draw uploads the whole
// list, so nothing may be added or taken out between it and EndFrame.
GlUiPass::~GlUiPass() {
    // GL ignores the name 0 when deleting, so a pass whose Init stopped at a program can be
    // destroyed as well. The GL context must still be current.
    glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
}

// Keeps the addresses of both atlases and the names of both textures without owning them, so they
// must outlive the pass. Needs a current GL context.
bool GlUiPass::Init(GLuint pictureTexture, const PictureAtlas& pictures, GLuint glyphTexture, const FontAtlas& font) {
    _pictureTexture = pictureTexture;
    _pictures = &pictures;
    _glyphTexture = glyphTexture;
    _font = &font;
    const struct {
        GlProgram* program;
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {{&_pictureProgram, "interface picture", shaders::UiVertex, shaders::UiPictureFragment},
                    {&_glyphProgram, "interface text", shaders::UiVertex, shaders::UiGlyphFragment},
                    {&_fillProgram, "interface fill", shaders::UiVertex, shaders::UiFillFragment},
                    {&_plainProgram, "plain interface", shaders::UiPlainVertex, shaders::UiPlainFragment}};
    // The first program that fails ends Init, before any vertex array or buffer exists.
    for (const auto& p : programs) {
        if (!p.program->Build(p.name, p.vertex, p.fragment)) {
            _error = p.program->Error();
            return false;
        }
        // glUniform writes to the program in use, so Use comes first. The values stay with the
        // program, which is why Draw need not set them again.
        p.program->Use();
        // Units 0 and 1 are the ones Draw binds the picture and glyph textures to; change them
        // together.
        glUniform1i(p.program->Uniform("uPictures"), 0);
        glUniform1i(p.program->Uniform("uGlyphs"), 1);
        glUniform2f(p.program->Uniform("uPictureGrid"), static_cast<float>(PictureAtlas::Columns),
                    static_cast<float>(PictureAtlas::Size));
    }
    glUseProgram(0);

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vertexBuffer);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come before the attributes. The buffer gets its storage in Draw.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(Vertex, position)}, {1, 2, offsetof(Vertex, uv)}, {2, 4, offsetof(Vertex, color)},
                      {3, 2, offsetof(Vertex, local)},    {4, 4, offsetof(Vertex, params)},
                      {5, 2, offsetof(Vertex, step)}};
    // The locations must agree with the inputs of the vertex shaders. The last argument is a byte
    // offset into the buffer, passed as a pointer.
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
    }
    // Only the name is made here. Draw binds it while the vertex array is bound, which then
    // remembers it.
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(0);
    return true;
}

// Adds the quad as given, with no check for an empty one. The corner order is a contract:
// AddPlain, TakeWindowDim and ChangedSinceLastFrame read vertex 0 as the minimum and vertex 2 as
// the maximum, and the indices in Draw split the quad along that diagonal.
void GlUiPass::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                       glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& params) {
    // Corners top-left, top-right, bottom-right, bottom-left (window y grows downwards;
    // the local coordinates grow upwards, as the fills count them).
    const glm::vec2 size = max - min;
    // A quad 64 pixels wide that spans 0.25 of the texture gets a step of 0.25 / 64, about 0.0039.
    // A side without length gets 0 instead of a division by zero.
    const glm::vec2 step{size.x > 0.0f ? (uvMax.x - uvMin.x) / size.x : 0.0f,
                         size.y > 0.0f ? (uvMax.y - uvMin.y) / size.y : 0.0f};
    _vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color, {localMin.x, localMax.y}, params, step});
    _vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color, {localMax.x, localMax.y}, params, step});
    _vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color, {localMax.x, localMin.y}, params, step});
    _vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color, {localMin.x, localMin.y}, params, step});
}

void GlUiPass::AddPlain(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    // The 2 is what KindOf reads as plain. There is no fill, and the last value stays 0 because no
    // picture cell is sampled.
    const glm::vec4 params{2.0f, 0.0f, 1.0f, 0.0f};
    // Only the newest quad is a candidate: folding into an older one would move this colour
    // beneath whatever was added in between. A folded layer leaves QuadCount as it was.
    if (_vertices.size() >= 4) {
        Vertex* last = &_vertices[_vertices.size() - 4];
        if (last->params == params && last[0].position == min && last[2].position == max) {
            // One blend for both, exactly: premultiplied, the new layer over the old one.
            const glm::vec4 under = last->color, over = color;
            // Half-opaque black over half-opaque white gives rgb 0 + 1 * 0.5 * 0.5 = 0.25 and
            // alpha 0.5 + 0.5 * 0.5 = 0.75. Vertex colours are not premultiplied, so the sum is
            // divided back: 0.25 / 0.75, about 0.33, at alpha 0.75.
            const glm::vec3 rgb = glm::vec3(over) * over.a + glm::vec3(under) * under.a * (1.0f - over.a);
            const float alpha = over.a + under.a * (1.0f - over.a);
            const glm::vec4 merged = alpha > 0.0f ? glm::vec4(rgb / alpha, alpha) : glm::vec4(0.0f);
            for (int i = 0; i < 4; ++i) last[i].color = merged;
            return;
        }
    }
    AddQuad(min, max, {0.0f, 0.0f}, {0.0f, 0.0f}, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
}

// Picks the cheapest way to draw the picture: plain colour, one textured quad, or the parts of a
// rounded panel.
void GlUiPass::AddImage(const engine::UiRect& placed, std::string_view picture, const glm::vec4& color, UiFill fill) {
    // On whole pixels: an edge between two pixel centres would leave the pixel on one side
    // shaded right at the edge and not the one on the other, a soft line along one side only.
    const engine::UiRect rect{glm::round(placed.min), glm::round(placed.max)};
    // Rounding can close a thin rectangle: 10.2 to 10.4 becomes 10 to 10 and is dropped, while
    // 10.4 to 10.6 becomes 10 to 11, one full pixel.
    if (color.a <= 0.0f || rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    if (fill.kind != UiFill::Kind::None && fill.amount <= 0.0f) return;
    bool found = true;
    const glm::vec4 uv = _pictures->Find(picture.empty() ? std::string_view("white") : picture, &found);
    // Each unknown name is remembered for the life of the pass, so it is logged once and not on
    // every frame.
    if (!found && std::find(_unknownPictures.begin(), _unknownPictures.end(), picture) == _unknownPictures.end()) {
        _unknownPictures.emplace_back(picture);
        engine::Log::Warn("no picture named \"" + std::string(picture) + "\"; drawing a plain rectangle");
    }
    // Code 0 means no fill. KindOf sends a picture quad with a code above 0.5 to the fill program,
    // so new codes must start from 1.
    float fillCode = 0.0f;
    switch (fill.kind) {
        case UiFill::Kind::None:
            break;
        case UiFill::Kind::Radial:
            fillCode = 1.0f;
            break;
        case UiFill::Kind::Horizontal:
            fillCode = 2.0f;
            break;
        case UiFill::Kind::Vertical:
            fillCode = 3.0f;
            break;
    }
    // A full image looks the same without its fill, and code 0 opens the cheaper paths below to
    // it.
    if (fill.amount >= 1.0f) fillCode = 0.0f;
    // The picture's cell, which every sample of its quads keeps inside.
    const auto cellNumber = std::floor(uv.y * PictureAtlas::Columns) * PictureAtlas::Columns +
                            std::floor(uv.x * PictureAtlas::Columns);
    const glm::vec4 params{0.0f, fillCode, fill.amount, cellNumber + 1.0f};
    // A partly filled white picture cannot go this way: plain quads carry no fill.
    if ((picture.empty() || picture == "white") && fillCode == 0.0f) {
        AddPlain(rect.min, rect.max, color);
        return;
    }
    // A filled rounded picture stays one quad, stretched corners and all. The fill is measured in
    // local coordinates from 0 to 1, which would start afresh in each part of AddRounded.
    if (picture != "rounded" || fillCode != 0.0f) {
        AddQuad(rect.min, rect.max, {uv.x, uv.y}, {uv.z, uv.w}, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
        return;
    }
    AddRounded(rect, uv, color, params);
}

void GlUiPass::AddRounded(const engine::UiRect& rect, const glm::vec4& uv, const glm::vec4& color,
                          const glm::vec4& params) {
    // Panels and buttons of any shape keep round corners: the picture's outer quarter is
    // its border, drawn at a quarter of the short side and never stretched along it.
    const glm::vec2 size = rect.max - rect.min;
    // A 200 by 80 panel gets a border of 20 pixels on every side.
    const float border = std::min(size.x, size.y) * 0.25f;
    // Where a part of the picture (0..1 of its side) lands on screen, and its texture point.
    const auto x = [&](float f) {
        return f <= 0.25f ? rect.min.x + f * 4.0f * border : rect.max.x - (1.0f - f) * 4.0f * border;
    };
    const auto y = [&](float f) {
        return f <= 0.25f ? rect.min.y + f * 4.0f * border : rect.max.y - (1.0f - f) * 4.0f * border;
    };
    const auto u = [&](float f) { return uv.x + (uv.z - uv.x) * f; };
    const auto v = [&](float f) { return uv.y + (uv.w - uv.y) * f; };
    const auto pictured = [&](float x0, float y0, float x1, float y1) {
        AddQuad({x(x0), y(y0)}, {x(x1), y(y1)}, {u(x0), v(y0)}, {u(x1), v(y1)}, color, {0.0f, 0.0f}, {1.0f, 1.0f},
                params);
    };
    const auto plain = [&](float x0, float y0, float x1, float y1) { AddPlain({x(x0), y(y0)}, {x(x1), y(y1)}, color); };

    // Filtering reads up to two texels of the coarsest mip level it uses around a point, so
    // the plain parts keep that far from where the picture is not solid.
    const float texelsPerPixel = 0.25f * static_cast<float>(PictureAtlas::CellSize) / std::max(border, 1e-3f);
    const float coarsest = std::exp2(std::ceil(std::max(std::log2(texelsPerPixel), 0.0f)));
    const float margin = 2.0f * coarsest / static_cast<float>(PictureAtlas::CellSize);
    const float corner = PictureAtlas::RoundedSolidCorner + margin, edge = PictureAtlas::RoundedSolidEdge + margin;
    // From a quarter on, the corner parts would fill the whole border or reach past it, where x
    // and y no longer map properly.
    if (!_shortcuts || corner >= 0.25f) {
        // Small (or the plain way): the picture all around, the middle plain.
        const float f[4] = {0.0f, 0.25f, 0.75f, 1.0f};
        // Rows run from the top, columns from the left. Only the stretch from 0.25 to 0.75 grows
        // with the panel.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1)
                    plain(f[1], f[1], f[2], f[2]);
                else
                    pictured(f[i], f[j], f[i + 1], f[j + 1]);
            }
        return;
    }
    // The corners and thin bands along the straight edges from the picture (which does not
    // change along an edge, so a band may run its whole length); the rest, a cross, plain.
    const float c0 = corner, c1 = 1.0f - corner, e0 = edge, e1 = 1.0f - edge;
    pictured(0.0f, 0.0f, c0, c0);
    pictured(c0, 0.0f, c1, e0);
    pictured(c1, 0.0f, 1.0f, c0);
    pictured(0.0f, c0, e0, c1);
    plain(e0, c0, c0, c1);
    // The tall middle of the cross, from top band to bottom band; the plain parts before and after
    // it are its left and right arms.
    plain(c0, e0, c1, e1);
    plain(c1, c0, e1, c1);
    pictured(e1, c0, 1.0f, c1);
    pictured(0.0f, c1, c0, 1.0f);
    pictured(c0, e1, c1, 1.0f);
    pictured(c1, c1, 1.0f, 1.0f);
}

// Shrinks the text to the width of the rectangle, then places it line by line. The height is not
// limited, so a tall block runs past the rectangle.
void GlUiPass::AddText(const engine::UiRect& rect, std::string_view text, float size,
                       engine::TextAlignment alignment, const glm::vec4& color) {
    if (!_font->IsLoaded() || text.empty() || size <= 0.0f || color.a <= 0.0f) return;
    int column = 1, row = 1;  // 0 left/top, 1 centre, 2 right/bottom
    switch (alignment) {
        case engine::TextAlignment::UpperLeft: column = 0; row = 0; break;
        case engine::TextAlignment::UpperCenter: column = 1; row = 0; break;
        case engine::TextAlignment::UpperRight: column = 2; row = 0; break;
        case engine::TextAlignment::MiddleLeft: column = 0; row = 1; break;
        case engine::TextAlignment::MiddleCenter: column = 1; row = 1; break;
        case engine::TextAlignment::MiddleRight: column = 2; row = 1; break;
        case engine::TextAlignment::LowerLeft: column = 0; row = 2; break;
        case engine::TextAlignment::LowerCenter: column = 1; row = 2; break;
        case engine::TextAlignment::LowerRight: column = 2; row = 2; break;
    }
    // A line wider than its rectangle is drawn smaller, so that no text runs off its
    // rectangle (and off the screen, for a hint that spans it).
    const float room = rect.max.x - rect.min.x;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const float width = _font->MeasureLine(text.substr(start, end - start), size);
        // Without the test on room, a rectangle of no width would bring the size down to 0.
        if (width > room && room > 0.0f) size *= room / width;
        start = end + 1;
    }
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // Lines are exactly `size` apart, taken after the shrinking above.
    const float blockHeight = lines * size;
    float top = rect.min.y;
    // Two lines of 20 in a rectangle from 100 to 160 start at (260 - 40) / 2 = 110. A block that
    // is too tall sticks out equally at both ends.
    if (row == 1) top = (rect.min.y + rect.max.y - blockHeight) * 0.5f;
    if (row == 2) top = rect.max.y - blockHeight;
    // The 1 makes KindOf choose the glyph program.
    const glm::vec4 params{1.0f, 0.0f, 1.0f, 0.0f};
    std::size_t lineStart = 0;
    for (int line = 0; lineStart <= text.size(); ++line) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view content = text.substr(lineStart, lineEnd - lineStart);
        // Measured again because the size may have shrunk since the first pass.
        const float width = _font->MeasureLine(content, size);
        float x = rect.min.x;
        if (column == 1) x = (rect.min.x + rect.max.x - width) * 0.5f;
        if (column == 2) x = rect.max.x - width;
        // Whole pixels keep small text crisp.
        glm::vec2 pen{std::round(x), std::round(top + static_cast<float>(line) * size + _font->Baseline(size))};
        GlyphQuad q;
        // DecodeUtf8 moves i past the bytes it reads, so the loop has no step of its own.
        for (std::size_t i = 0; i < content.size();) {
            // A glyph without width, such as a blank, adds no quad.
            if (_font->Place(FontAtlas::DecodeUtf8(content, i), size, pen, q) && q.max.x > q.min.x)
                AddQuad(q.min, q.max, q.uvMin, q.uvMax, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
        }
        lineStart = lineEnd + 1;
    }
}

// Handles images and text; any other graphic adds nothing.
void GlUiPass::AddGraphic(const engine::Graphic& graphic) {
    const glm::vec4 color = graphic.DrawColor();
    if (color.a <= 0.0f) return;
    const engine::UiRect rect = graphic.ScreenRect();
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        // An image that is not of the filled type keeps the default, no fill at all.
        UiFill fill;
        if (image->Type() == engine::ImageType::Filled) {
            fill.amount = image->FillAmount();
            switch (image->GetFillMethod()) {
                case engine::FillMethod::Radial360:
                    fill.kind = UiFill::Kind::Radial;
                    break;
                case engine::FillMethod::Horizontal:
                    fill.kind = UiFill::Kind::Horizontal;
                    break;
                case engine::FillMethod::Vertical:
                    fill.kind = UiFill::Kind::Vertical;
                    break;
            }
        }
        AddImage(rect, image->Sprite(), color, fill);
        return;
    }
    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        const engine::SceneObject& object = text->Object();
        const engine::Canvas* canvas = engine::RectTransform::CanvasOf(object);
        // The canvas supplies the scale of the font, so text outside one is left out.
        if (!canvas) return;
        // Font sizes are canvas units; the widget's own scale (and its parents') applies too.
        const float canvasScale = canvas->Object().GetTransform().LossyScale().y;
        const float ownScale = object.GetTransform().LossyScale().y;
        // Dividing by the canvas scale leaves only the widget's share. Font size 24 with a scale
        // factor of 1.5, a canvas scale of 1.5 and an own scale of 3 gives 24 * 1.5 * 2 = 72
        // pixels. A canvas scale near zero counts the share as 1.
        const float relative = std::abs(canvasScale) > 1e-6f ? ownScale / canvasScale : 1.0f;
        AddText(rect, text->GetText(), text->FontSize() * canvas->ScaleFactor() * relative, text->Alignment(), color);
    }
}

void GlUiPass::AddCanvases(const engine::Scene& scene) {
    const engine::UiSystem* ui = engine::UiSystem::Of(scene);
    if (!ui) return;
    for (const engine::Canvas* canvas : ui->Canvases()) {
        // One list serves every canvas, which spares an allocation each time; it must be emptied
        // or the previous canvas would be drawn again.
        _graphics.clear();
        ui->CollectGraphics(*canvas, _graphics);
        for (const engine::Graphic* g : _graphics) AddGraphic(*g);
    }
}

// With shortcuts on, a backdrop at place 5 of 9 quads is removed, leaving 8: quads 0 to 4 are
// drawn dimmed, 5 to 7 are not. Places after it move down by one, so a QuadCount noted before this
// call may no longer fit.
WindowDim GlUiPass::TakeWindowDim(glm::ivec2 viewport) {
    _dim = {};
    _dimmedQuads = 0;
    if (!_shortcuts) return _dim;
    const glm::vec2 window(viewport);
    // Searched from the end, so the topmost backdrop is taken. Any full-window one below it stays
    // in the list and is dimmed like the rest.
    for (std::size_t q = QuadCount(); q-- > 0;) {
        const Vertex* v = &_vertices[q * 4];
        // Reaching past the window is fine: a quad from -1 to 1281 covers a width of 1280.
        if (v->params.x < 1.5f || v[0].position.x > 0.0f || v[0].position.y > 0.0f || v[2].position.x < window.x ||
            v[2].position.y < window.y)
            continue;
        _dim = {glm::vec3(v->color), v->color.a};
        _dimmedQuads = q;
        _vertices.erase(_vertices.begin() + static_cast<std::ptrdiff_t>(q * 4),
                        _vertices.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
        break;
    }
    return _dim;
}

// Compares the two lists place by place. A quad inserted early shifts all that follow, so they may
// count as changed too; the region then grows larger than needed, not smaller.
ChangedRegion GlUiPass::ChangedSinceLastFrame(glm::ivec2 viewport) const {
    const PixelRect whole = PixelRect::Whole(viewport);
    ChangedRegion changed;
    // The dim reaches every pixel of the scene and of the quads under it, so no smaller region
    // would do.
    if (_dim != _lastDim || _dimmedQuads != _lastDimmedQuads) {
        changed.Include(whole);
        return changed;
    }
    // A quad's pixels, a pixel more all around, with rows counted from the bottom.
    const auto covered = [&](const std::vector<Vertex>& list, std::size_t quad) {
        const glm::vec2 min = list[quad * 4].position, max = list[quad * 4 + 2].position;
        // In a viewport 720 high, a quad with y from 100 to 150 gives rows 720 - 150 - 1 = 569 to
        // 720 - 100 + 1 = 621.
        const PixelRect r{{static_cast<int>(std::floor(min.x)) - 1, viewport.y - static_cast<int>(std::ceil(max.y)) - 1},
                          {static_cast<int>(std::ceil(max.x)) + 1, viewport.y - static_cast<int>(std::floor(min.y)) + 1}};
        return r.Within(viewport);
    };
    const std::size_t now = QuadCount(), then = _lastVertices.size() / 4;
    for (std::size_t q = 0; q < std::max(now, then); ++q) {
        // Compares raw bytes, colours and params included, so a change of colour alone counts.
        if (q < now && q < then && std::memcmp(&_vertices[q * 4], &_lastVertices[q * 4], 4 * sizeof(Vertex)) == 0)
            continue;
        // Both places matter: the new one has to be painted, and the old one shows what lay
        // beneath. A list that grew or shrank has quads on one side only.
        if (q < now) changed.Include(covered(_vertices, q));
        if (q < then) changed.Include(covered(_lastVertices, q));
        // Nothing can be added to the whole viewport, so the remaining quads need no look.
        if (changed.Count() == 1 && changed[0] == whole) break;
    }
    return changed;
}

// A `to` beyond the end is cut to the list, so a caller may pass a large number for the rest.
// Ranges drawn in one frame share a single upload, and their quads add up in _drawnQuads.
void GlUiPass::Draw(glm::ivec2 viewport, std::size_t from, std::size_t to) {
    const std::size_t quads = QuadCount();
    to = std::min(to, quads);
    if (from >= to || viewport.x <= 0 || viewport.y <= 0) return;
    _drawnQuads += static_cast<int>(to - from);
    // Comes before the index buffer is bound, because that binding is stored in the vertex array.
    glBindVertexArray(_vao);
    // Indices never change for a given number of quads; grow them only past the busiest frame.
    if (quads > _indexQuads) {
        // Half as much again in reserve: 300 quads make room for 450, and the first fill makes
        // room for at least 256.
        _indexQuads = std::max<std::size_t>(quads + quads / 2, 256);
        _indices.resize(_indexQuads * 6);
        for (std::size_t q = 0; q < _indexQuads; ++q) {
            const auto v = static_cast<std::uint32_t>(q * 4);
            // Two triangles sharing the diagonal from vertex 0 to 2; quad 2 gets 8, 9, 10 and 8,
            // 10, 11.
            const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                     _indices.data(), GL_STATIC_DRAW);
    }
    // The whole list once a frame (a frame may draw it in two goes).
    if (!_uploaded) {
        const std::size_t bytes = _vertices.size() * sizeof(Vertex);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        if (bytes > _vertexCapacity) _vertexCapacity = bytes + bytes / 2;
        // Passing no data asks for fresh storage, so the driver need not wait for draws still
        // reading the old contents. The size holds steady until a frame outgrows it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
        _uploaded = true;
    }

    glViewport(0, 0, viewport.x, viewport.y);
    // The order of the list alone decides what covers what. Depth test and culling are still off
    // when Draw returns, so a pass that needs them must turn them on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Expects colour already multiplied by alpha from the fragment shaders, though the vertices
    // carry it unmultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto screen = glm::vec2(viewport);
    for (const GlProgram* p : {&_plainProgram, &_pictureProgram, &_glyphProgram, &_fillProgram}) {
        p->Use();
        glUniform2f(p->Uniform("uScreen"), screen.x, screen.y);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    // In order, one call per run of quads of one kind, under the dim or over it
    const auto kind = [this](std::size_t quad) { return KindOf(_vertices[quad * 4]); };
    const glm::vec4 dim = _dim.Uniform(), none = WindowDim{}.Uniform();
    // A run ends where the kind changes or the dim stops. Picture, picture, glyph, glyph, picture
    // with 3 dimmed quads makes four calls: quads 0 and 1, then 2, then 3, then 4. Sorting by kind
    // would save calls but break the overlap order.
    for (std::size_t first = from; first < to;) {
        const Kind runKind = kind(first);
        const bool dimmed = first < _dimmedQuads;
        const std::size_t runEnd = dimmed ? std::min(to, _dimmedQuads) : to;
        std::size_t end = first + 1;
        while (end < runEnd && kind(end) == runKind) ++end;
        const GlProgram& program = ProgramOf(runKind);
        program.Use();
        const glm::vec4& d = dimmed ? dim : none;
        // Set for each run, as the same program may serve quads on both sides of the dim.
        glUniform4f(program.Uniform("uDim"), d.x, d.y, d.z, d.w);
        // The last argument is a byte offset: a run from quad 10 starts at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
        first = end;
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

const GlProgram& GlUiPass::ProgramOf(Kind kind) const {
    switch (kind) {
        case Kind::Plain:
            return _plainProgram;
        case Kind::Glyph:
            return _glyphProgram;
        case Kind::Fill:
            return _fillProgram;
        case Kind::Picture:
            break;
    }
    return _pictureProgram;
}

// Call after the last Draw of the frame, even when nothing was drawn, or the next frame's quads
// would join this list.
void GlUiPass::EndFrame() {
    // Swapping hands the old list's memory to the next frame instead of copying or allocating.
    std::swap(_vertices, _lastVertices);
    _vertices.clear();
    _lastDim = _dim;
    _lastDimmedQuads = _dimmedQuads;
    // Cleared so that a frame that skips TakeWindowDim is not dimmed by the previous one.
    _dim = {};
    _dimmedQuads = 0;
    _uploaded = false;
    _lastQuads = _drawnQuads;
    _drawnQuads = 0;
}

}  // namespace platform
