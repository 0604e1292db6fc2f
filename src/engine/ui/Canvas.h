// SPDX-License-Identifier: MIT
// Root of a widget tree: a portrait reference surface scaled to fit the screen.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// How the reference surface is fitted to the screen.
enum class CanvasScaleMode {
    // The whole reference surface fits: matches the width on screens narrower than it
    // (taller than 9:16) and the height on wider ones; the long side gains room.
    Expand,
    // Always as wide as the reference; the height follows the screen.
    MatchWidth,
    // Always as tall as the reference; the width follows the screen.
    MatchHeight,
};

// The surface widgets are laid out on: canvas units with the origin at the bottom left and
// y up, the reference size (ReferenceSize, 1080 × 1920, unless set) scaled to the screen
// by one uniform factor (aspect kept). Widgets are the objects below the canvas's object; they draw in hierarchy order
// (a parent before its children, earlier siblings before later ones, so later ones are on
// top). Several canvases draw by SortOrder, then in the order they were created.
class Canvas : public Component {
public:
    // Size of the layout the screens are designed for, in canvas units (portrait).
    static constexpr glm::vec2 ReferenceSize{1080.0f, 1920.0f};

    Canvas();

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    // The size the layout is designed for, in canvas units (a landscape screen may be laid
    // out on a landscape reference).
    glm::vec2 Reference() const { return _reference; }
    void SetReference(glm::vec2 size) { _reference = size; }

    // The least size, in points, a control's touch target has on this canvas: a control
    // drawn smaller takes the touches of a square of that size about its centre (0: none).
    float MinTouchSize() const { return _minTouchSize; }
    void SetMinTouchSize(float points) { _minTouchSize = points; }

    // Higher draws later (on top) and is hit first.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Screen pixels per canvas unit for the scene's current screen size.
    float ScaleFactor() const;
    // Size of the canvas in canvas units (the reference size stretched along one axis).
    glm::vec2 Size() const;
    // The whole canvas, in canvas units.
    UiRect Rect() const { return UiRect{glm::vec2(0.0f), Size()}; }

    // Canvas units (bottom left, y up) to window pixels (top left, y down) and back.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    // A canvas rectangle in window pixels (min is the top-left corner).
    UiRect CanvasToScreen(const UiRect& canvasRect) const;

    // Tie-breaker for canvases of equal sort order (construction order; clones count anew).
    std::uint64_t Sequence() const { return _sequence; }

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override;

protected:
    Canvas(const Canvas& other);

private:
    friend class UiSystem;
    CanvasScaleMode _scaleMode = CanvasScaleMode::Expand;
    glm::vec2 _reference = ReferenceSize;
    float _minTouchSize = 0.0f;
    int _sortOrder = 0;
    std::uint64_t _sequence;
    bool _listed = false;
};

}  // namespace engine
