// SPDX-License-Identifier: MIT
// Widget placement: anchors and pivot inside the parent, scales through the hierarchy.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// A widget's rectangle in its parent's layout space, and the map from that space to
// canvas units (canvas = offset + scale × layout), which carries every scale above.
struct Placement {
    UiRect rect;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    const Canvas* canvas = nullptr;
};

Placement Resolve(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>())
        return Placement{canvas->Rect(), {1.0f, 1.0f}, {}, canvas};
    const SceneObject* parent = object.Parent();
    if (!parent) return Placement{};
    const Placement above = Resolve(*parent);
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt || !above.canvas) return above;

    const UiRect rect = rt->RectIn(above.rect);
    const glm::vec2 pivot = rect.min + rt->Pivot() * rect.Size();
    const glm::vec2 scale = glm::vec2(object.GetTransform().LocalScale());
    // Scaling about the pivot: p -> pivot + (p - pivot) × scale, then the parents' map.
    return Placement{rect, above.scale * scale, above.offset + above.scale * pivot * (1.0f - scale),
                     above.canvas};
}

}  // namespace

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(position, t.LocalPosition().z));
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    const glm::vec2 parentSize = parentRect.Size();
    const glm::vec2 boxMin = parentRect.min + _anchorMin * parentSize;
    const glm::vec2 boxMax = parentRect.min + _anchorMax * parentSize;
    const glm::vec2 size = (boxMax - boxMin) + _sizeDelta;
    const glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * _pivot + AnchoredPosition();
    const glm::vec2 min = pivotAt - _pivot * size;
    return UiRect{min, min + size};
}

UiRect RectTransform::CanvasRectOf(const SceneObject& object) {
    const Placement p = Resolve(object);
    if (!p.canvas) return UiRect{};
    const glm::vec2 a = p.offset + p.scale * p.rect.min;
    const glm::vec2 b = p.offset + p.scale * p.rect.max;
    // A negative scale mirrors the widget; the rectangle stays well formed.
    return UiRect{glm::min(a, b), glm::max(a, b)};
}

UiRect RectTransform::ScreenRectOf(const SceneObject& object) {
    const Canvas* canvas = CanvasOf(object);
    if (!canvas) return UiRect{};
    return canvas->CanvasToScreen(CanvasRectOf(object));
}

Canvas* RectTransform::CanvasOf(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

}  // namespace engine
