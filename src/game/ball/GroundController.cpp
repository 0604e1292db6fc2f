// SPDX-License-Identifier: MIT
// The ground plane under the track, moved along with the levels.
#include "game/ball/GroundController.h"

#include "engine/Transform.h"

namespace game {

void GroundController::Wake() { _startPosition = GetTransform().Position(); }

void GroundController::Move(float playerZ) { GetTransform().SetPosition(_startPosition + glm::vec3(0.0f, 0.0f, playerZ)); }

void GroundController::ResetPosition() { GetTransform().SetPosition(_startPosition); }

}  // namespace game
