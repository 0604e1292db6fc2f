// SPDX-License-Identifier: MIT
// Velocity that throws a piece of a wall outward from the wall's centre and back.
#include "game/level/WallScattering.h"

#include "engine/SceneObject.h"

namespace game {

glm::vec3 WallScattering::CalculateScatterVeclocity(const engine::SceneObject& wallPart) const {
    const float dx = wallPart.GetTransform().Position().x - GetTransform().Position().x;
    const float side = dx >= 0.0f ? 1.0f : -1.0f;
    return glm::vec3(side * scatterPowerX, scatterPowerY, -scatterPowerZ);
}

}  // namespace game
