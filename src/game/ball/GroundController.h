// SPDX-License-Identifier: MIT
// The ground plane under the track, moved along with the levels.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace game {

// Keeps the ground where the level being played lies.
class GroundController : public engine::Component {
public:
    // Remembers where the ground starts.
    void Wake() override;

    // Puts the ground at its start shifted by playerZ along z.
    void Move(float playerZ);
    // Puts the ground back at its start.
    void ResetPosition();

private:
    glm::vec3 _startPosition{0.0f};
};

}  // namespace game
