// SPDX-License-Identifier: MIT
// Placement of a widget inside its parent's rectangle: anchors, pivot, offset and size.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class SceneObject;

// Where a widget sits in its parent's rectangle (canvas units, y up).
// The anchors are fractions of the parent's rectangle; the widget's size is the anchor
// box's size plus SizeDelta. The pivot (fractions of the widget's own rectangle) sits at
// the point of the anchor box given by the pivot, moved by the anchored position.
// The anchored position is the object's local x and y (Transform), and the object's
// local x and y scale scale the widget and its children about the pivot, so position and
// scale tweens move and pop widgets. Rotation is ignored.
// A parent without a RectTransform passes its own rectangle on unchanged; the canvas's
// object always stands for the whole canvas.
class RectTransform : public Component {
public:
    RectTransform() = default;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    // Size added to the anchor box's size (the size itself when both anchors coincide).
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }
    // The pivot's offset from its anchor point: the object's local x and y.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The widget's rectangle inside a parent rectangle, before its own scale.
    UiRect RectIn(const UiRect& parentRect) const;

    // The rectangle in canvas units, through every parent (scales included); the whole
    // canvas for a canvas object, an empty rectangle outside any canvas.
    UiRect CanvasRect() const { return CanvasRectOf(Object()); }
    // The same in window pixels (min is the top-left corner).
    UiRect ScreenRect() const { return ScreenRectOf(Object()); }

    // Rectangle of any object below a canvas (one without a RectTransform takes its
    // parent's), in canvas units and in window pixels.
    static UiRect CanvasRectOf(const SceneObject& object);
    static UiRect ScreenRectOf(const SceneObject& object);
    // The canvas an object is drawn on: the nearest Canvas on it or above it.
    static Canvas* CanvasOf(const SceneObject& object);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
