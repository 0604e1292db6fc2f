// SPDX-License-Identifier: MIT
// The bar of a swinging hazard, fitted to the track around the column it swings about.
#include "game/hazards/SwingingBar.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace game {

// Tick polls the pivot's world x and Fit records the x it used, so an unmoved pivot is not
// refitted.
void SwingingBar::Tick() {
    const engine::SceneObject* pivot = Object().Parent();
    if (pivot == nullptr) return;
    // The flag forces a first fit even at pivot x 0, the initial _fittedPivotX.
    if (!_fitted || pivot->GetTransform().Position().x != _fittedPivotX) Fit();
}

void SwingingBar::Fit() {
    const engine::SceneObject* pivot = Object().Parent();
    if (pivot == nullptr) return;
    engine::Transform& bar = GetTransform();
    const float pivotX = pivot->GetTransform().Position().x;
    // Pivot x 3.5 with the defaults gives left 1 and right 0.5, so centre -0.25 and length 1.5;
    // std::clamp needs _reach >= 0.
    const float left = std::clamp(_trackHalfWidth + pivotX, 0.0f, _reach);
    const float right = std::clamp(_trackHalfWidth - pivotX, 0.0f, _reach);
    glm::vec3 position = bar.LocalPosition();
    position.x = 0.5f * (right - left);
    bar.SetLocalPosition(position);
    glm::vec3 scale = bar.LocalScale();
    // Keeps the scale above zero when _reach is 0.
    scale.x = std::max(left + right, 0.01f);
    bar.SetLocalScale(scale);
    _fitted = true;
    _fittedPivotX = pivotX;
}

}  // namespace game
