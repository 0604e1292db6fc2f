// SPDX-License-Identifier: MIT
// Graphics: draw colour through canvas groups, rectangles, touch tests.
#include "engine/ui/Graphic.h"

#include <glm/common.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Works out a graphic's final colour, rectangles and touch test on demand from its object's place
// in the hierarchy, so changed parents or canvas groups count at the next call.
glm::vec4 Graphic::DrawColor() const {
    glm::vec4 color = _color;
    color.a *= CanvasGroup::EffectOn(Object()).alpha;
    return color;
}

UiRect Graphic::CanvasRect() const {
    return RectTransform::CanvasRectOf(Object());
}

UiRect Graphic::ScreenRect() const {
    return RectTransform::ScreenRectOf(Object());
}

bool Graphic::CatchesTouchAt(glm::vec2 screenPoint) const {
    if (!_catchesTouches || !IsVisible() || !RectTransform::CanvasOf(Object())) return false;
    if (!CanvasGroup::EffectOn(Object()).catchesTouches) return false;
    UiRect rect = ScreenRect();
    // A finger needs a target of its own size, however small the control is drawn.
    const Canvas* canvas = RectTransform::CanvasOf(Object());
    if (canvas->MinTouchSize() > 0.0f && Object().GetComponent<Selectable>()) {
        const float least = canvas->MinTouchSize() * Object().GetScene().GetInput().PixelsPerPoint();
        const glm::vec2 half = glm::max(rect.Size(), glm::vec2(least)) * 0.5f;
        rect = UiRect{rect.Center() - half, rect.Center() + half};
    }
    return rect.Contains(screenPoint);
}

}  // namespace engine
