// SPDX-License-Identifier: MIT
// Graphics: draw colour through canvas groups, rectangles, touch tests.
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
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
    // Alpha plays no part here: a graphic faded to zero still takes presses.
    if (!CanvasGroup::EffectOn(Object()).catchesTouches) return false;
    return ScreenRect().Contains(screenPoint);
}

}  // namespace engine
