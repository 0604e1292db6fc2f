// SPDX-License-Identifier: MIT
// The bar of a swinging hazard, fitted to the track around the column it swings about.
#include "game/hazards/SwingingBar.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/level/LevelGenerator.h"

namespace game {

void SwingingBar::Tick() {
    const engine::SceneObject* pivot = Object().Parent();
    if (pivot == nullptr) return;
    const glm::vec3 at = pivot->GetTransform().Position();
    if (!_fitted || at.x != _fittedPivotX || at.z != _fittedPivotZ) Fit();
}

void SwingingBar::Fit() {
    const engine::SceneObject* pivot = Object().Parent();
    if (pivot == nullptr) return;
    engine::Transform& bar = GetTransform();
    const glm::vec3 at = pivot->GetTransform().Position();
    const float pivotX = at.x;
    float leftReach = _reach;
    float rightReach = _reach;
    if (_levelGenerator) {
        // The lane the bar was kept out of: the safe lane of its row (half a row back, the
        // lookup gives the lane of the row the pivot stands in, in either level)
        const float laneX = _levelGenerator->GetLaneColumnByZ(at.z - 0.5f);
        const float toRoute = laneX - pivotX;
        if (toRoute > 0.0f) rightReach = std::max(_reach, toRoute + _pastRoute);
        else if (toRoute < 0.0f) leftReach = std::max(_reach, -toRoute + _pastRoute);
    }
    const float left = std::clamp(_trackHalfWidth + pivotX, 0.0f, leftReach);
    const float right = std::clamp(_trackHalfWidth - pivotX, 0.0f, rightReach);
    glm::vec3 position = bar.LocalPosition();
    position.x = 0.5f * (right - left);
    bar.SetLocalPosition(position);
    glm::vec3 scale = bar.LocalScale();
    scale.x = std::max(left + right, 0.01f);
    bar.SetLocalScale(scale);
    _fitted = true;
    _fittedPivotX = pivotX;
    _fittedPivotZ = at.z;
}

}  // namespace game
