// SPDX-License-Identifier: MIT
// Velocity that throws a piece of a wall outward from the wall's centre and back.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace game {

// Scatter strengths of a wall's pieces along each axis.
class WallScattering : public engine::Component {
public:
    // Tunables, set by the scene; 0 until set (suggested 2, 4 and 1).
    float scatterPowerX = 0.0f;
    float scatterPowerY = 0.0f;
    float scatterPowerZ = 0.0f;

    // Sideways away from this object's x (a piece level with it goes to +x), upward,
    // and back toward the ball.
    glm::vec3 CalculateScatterVeclocity(const engine::SceneObject& wallPart) const;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace game
