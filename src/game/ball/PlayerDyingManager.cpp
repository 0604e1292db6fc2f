// SPDX-License-Identifier: MIT
// The ball's death detector: times hazard contacts and announces the death.
#include "game/ball/PlayerDyingManager.h"

#include "engine/Transform.h"

namespace game {

void PlayerDyingManager::Reset() {
    if (_isInDyingState) ResetAnyway();
}

void PlayerDyingManager::ResetAnyway() {
    // The ball is pulled back a little so that it no longer touches what nearly killed it.
    GetTransform().Translate(glm::vec3(0.0f, 0.0f, -0.1f));
    _elapsedTimeInObstacle = 0.0f;
    _isInDyingState = false;
}

void PlayerDyingManager::ResetGameOver() { _isGameOver = false; }

}  // namespace game
