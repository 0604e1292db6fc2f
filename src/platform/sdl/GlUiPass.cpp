// SPDX-License-Identifier: MIT
// Draws the widgets of the scene's canvases, and any overlay, over the 3D scene.
#include "platform/sdl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

GlUiPass::~GlUiPass() {
    glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
}

bool GlUiPass::Init(GLuint pictureTexture, const PictureAtlas& pictures, GLuint glyphTexture, const FontAtlas& font) {
    _pictureTexture = pictureTexture;
    _pictures = &pictures;
    _glyphTexture = glyphTexture;
    _font = &font;
    if (!_program.Build("interface", shaders::UiVertex, shaders::UiFragment)) {
        _error = _program.Error();
        return false;
    }
    if (!_plainProgram.Build("plain interface", shaders::UiPlainVertex, shaders::UiPlainFragment)) {
        _error = _plainProgram.Error();
        return false;
    }
    _program.Use();
    glUniform1i(_program.Uniform("uPictures"), 0);
    glUniform1i(_program.Uniform("uGlyphs"), 1);
    glUniform2f(_program.Uniform("uPictureGrid"), static_cast<float>(PictureAtlas::Columns),
                static_cast<float>(PictureAtlas::Size));
    glUseProgram(0);

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(Vertex, position)}, {1, 2, offsetof(Vertex, uv)}, {2, 4, offsetof(Vertex, color)},
                      {3, 2, offsetof(Vertex, local)},    {4, 4, offsetof(Vertex, params)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
    }
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(0);
    return true;
}

void GlUiPass::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                       glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& params) {
    // Corners top-left, top-right, bottom-right, bottom-left (window y grows downwards;
    // the local coordinates grow upwards, as the fills count them).
    _vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color, {localMin.x, localMax.y}, params});
    _vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color, {localMax.x, localMax.y}, params});
    _vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color, {localMax.x, localMin.y}, params});
    _vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color, {localMin.x, localMin.y}, params});
}

void GlUiPass::AddPlain(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    const glm::vec4 params{2.0f, 0.0f, 1.0f, 0.0f};
    if (_vertices.size() >= 4) {
        Vertex* last = &_vertices[_vertices.size() - 4];
        if (last->params == params && last[0].position == min && last[2].position == max) {
            // One blend for both, exactly: premultiplied, the new layer over the old one.
            const glm::vec4 under = last->color, over = color;
            const glm::vec3 rgb = glm::vec3(over) * over.a + glm::vec3(under) * under.a * (1.0f - over.a);
            const float alpha = over.a + under.a * (1.0f - over.a);
            const glm::vec4 merged = alpha > 0.0f ? glm::vec4(rgb / alpha, alpha) : glm::vec4(0.0f);
            for (int i = 0; i < 4; ++i) last[i].color = merged;
            return;
        }
    }
    AddQuad(min, max, {0.0f, 0.0f}, {0.0f, 0.0f}, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
}

void GlUiPass::AddImage(const engine::UiRect& placed, std::string_view picture, const glm::vec4& color, UiFill fill) {
    // On whole pixels: an edge between two pixel centres would leave the pixel on one side
    // shaded right at the edge and not the one on the other, a soft line along one side only.
    const engine::UiRect rect{glm::round(placed.min), glm::round(placed.max)};
    if (color.a <= 0.0f || rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    if (fill.kind != UiFill::Kind::None && fill.amount <= 0.0f) return;
    bool found = true;
    const glm::vec4 uv = _pictures->Find(picture.empty() ? std::string_view("white") : picture, &found);
    if (!found && std::find(_unknownPictures.begin(), _unknownPictures.end(), picture) == _unknownPictures.end()) {
        _unknownPictures.emplace_back(picture);
        engine::Log::Warn("no picture named \"" + std::string(picture) + "\"; drawing a plain rectangle");
    }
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
    if (fill.amount >= 1.0f) fillCode = 0.0f;
    // The picture's cell, which every sample of its quads keeps inside.
    const auto cellNumber = std::floor(uv.y * PictureAtlas::Columns) * PictureAtlas::Columns +
                            std::floor(uv.x * PictureAtlas::Columns);
    const glm::vec4 params{0.0f, fillCode, fill.amount, cellNumber + 1.0f};
    if ((picture.empty() || picture == "white") && fillCode == 0.0f) {
        AddPlain(rect.min, rect.max, color);
        return;
    }
    if (picture != "rounded" || fillCode != 0.0f) {
        AddQuad(rect.min, rect.max, {uv.x, uv.y}, {uv.z, uv.w}, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
        return;
    }
    // Panels and buttons of any shape keep round corners: the picture's outer quarter is
    // its border, drawn at a quarter of the short side and never stretched along it.
    const glm::vec2 size = rect.max - rect.min;
    const float border = std::min(size.x, size.y) * 0.25f;
    const float xs[4] = {rect.min.x, rect.min.x + border, rect.max.x - border, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border, rect.max.y - border, rect.max.y};
    const float du = (uv.z - uv.x) * 0.25f, dv = (uv.w - uv.y) * 0.25f;
    const float us[4] = {uv.x, uv.x + du, uv.z - du, uv.z};
    const float vs[4] = {uv.y, uv.y + dv, uv.w - dv, uv.w};
    // The middle of the picture is solid: the panel's inside is plain colour.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) {
                AddPlain({xs[1], ys[1]}, {xs[2], ys[2]}, color);
                continue;
            }
            AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, {0.0f, 0.0f},
                    {1.0f, 1.0f}, params);
        }
}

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
        if (width > room && room > 0.0f) size *= room / width;
        start = end + 1;
    }
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float blockHeight = lines * size;
    float top = rect.min.y;
    if (row == 1) top = (rect.min.y + rect.max.y - blockHeight) * 0.5f;
    if (row == 2) top = rect.max.y - blockHeight;
    const glm::vec4 params{1.0f, 0.0f, 1.0f, 0.0f};
    std::size_t lineStart = 0;
    for (int line = 0; lineStart <= text.size(); ++line) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view content = text.substr(lineStart, lineEnd - lineStart);
        const float width = _font->MeasureLine(content, size);
        float x = rect.min.x;
        if (column == 1) x = (rect.min.x + rect.max.x - width) * 0.5f;
        if (column == 2) x = rect.max.x - width;
        // Whole pixels keep small text crisp.
        glm::vec2 pen{std::round(x), std::round(top + static_cast<float>(line) * size + _font->Baseline(size))};
        GlyphQuad q;
        for (std::size_t i = 0; i < content.size();) {
            if (_font->Place(FontAtlas::DecodeUtf8(content, i), size, pen, q) && q.max.x > q.min.x)
                AddQuad(q.min, q.max, q.uvMin, q.uvMax, color, {0.0f, 0.0f}, {1.0f, 1.0f}, params);
        }
        lineStart = lineEnd + 1;
    }
}

void GlUiPass::AddGraphic(const engine::Graphic& graphic) {
    const glm::vec4 color = graphic.DrawColor();
    if (color.a <= 0.0f) return;
    const engine::UiRect rect = graphic.ScreenRect();
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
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
        if (!canvas) return;
        // Font sizes are canvas units; the widget's own scale (and its parents') applies too.
        const float canvasScale = canvas->Object().GetTransform().LossyScale().y;
        const float ownScale = object.GetTransform().LossyScale().y;
        const float relative = std::abs(canvasScale) > 1e-6f ? ownScale / canvasScale : 1.0f;
        AddText(rect, text->GetText(), text->FontSize() * canvas->ScaleFactor() * relative, text->Alignment(), color);
    }
}

void GlUiPass::AddCanvases(const engine::Scene& scene) {
    const engine::UiSystem* ui = engine::UiSystem::Of(scene);
    if (!ui) return;
    for (const engine::Canvas* canvas : ui->Canvases()) {
        _graphics.clear();
        ui->CollectGraphics(*canvas, _graphics);
        for (const engine::Graphic* g : _graphics) AddGraphic(*g);
    }
}

void GlUiPass::Flush(glm::ivec2 viewport) {
    const std::size_t quads = _vertices.size() / 4;
    _lastQuads = static_cast<int>(quads);
    if (quads == 0 || viewport.x <= 0 || viewport.y <= 0) {
        _vertices.clear();
        return;
    }
    glBindVertexArray(_vao);
    // Indices never change for a given number of quads; grow them only past the busiest frame.
    if (quads > _indexQuads) {
        _indexQuads = std::max<std::size_t>(quads + quads / 2, 256);
        _indices.resize(_indexQuads * 6);
        for (std::size_t q = 0; q < _indexQuads; ++q) {
            const auto v = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                     _indices.data(), GL_STATIC_DRAW);
    }
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    if (bytes > _vertexCapacity) _vertexCapacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());

    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto screen = glm::vec2(viewport);
    _plainProgram.Use();
    glUniform2f(_plainProgram.Uniform("uScreen"), screen.x, screen.y);
    _program.Use();
    glUniform2f(_program.Uniform("uScreen"), screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    // In order, one call per run of plain rectangles or of the rest
    const auto plain = [this](std::size_t quad) { return _vertices[quad * 4].params.x > 1.5f; };
    for (std::size_t first = 0; first < quads;) {
        const bool runPlain = plain(first);
        std::size_t end = first + 1;
        while (end < quads && plain(end) == runPlain) ++end;
        (runPlain ? _plainProgram : _program).Use();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
        first = end;
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    _vertices.clear();
}

}  // namespace platform
