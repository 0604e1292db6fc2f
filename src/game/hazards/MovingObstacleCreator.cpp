// SPDX-License-Identifier: MIT
// Places the moving and rotating hazards of a level and clears them again.
#include "game/hazards/MovingObstacleCreator.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace game {

// Only the level's budget and path are kept so far; the hazards themselves are placed by
// the hazard patterns, which are not in the game yet.
void MovingObstacleCreator::CreateMovingHazards(int rowCount, int /*startIndex*/, int movingHazardRowCount,
                                                const std::vector<int>& safePath) {
    _emptyRowCount = rowCount;
    _currentRowIndex = 0;
    _movingHazardsCountToCreate = movingHazardRowCount;
    _safePath = safePath;
}

void MovingObstacleCreator::ClearMovingObsticles() {
    for (engine::SceneObject* hazard : _movingObstacles) hazard->SetActive(false);
    _movingObstacles.clear();
}

void MovingObstacleCreator::ClearOldMovingObstacles(float nextLevelStartPosition) {
    // Hazards are appended level by level, so those of the level left form the head.
    std::size_t n = 0;
    while (n < _movingObstacles.size() && _movingObstacles[n]->GetTransform().Position().z < nextLevelStartPosition) {
        _movingObstacles[n]->SetActive(false);
        ++n;
    }
    _movingObstacles.erase(_movingObstacles.begin(), _movingObstacles.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace game
