// SPDX-License-Identifier: MIT
// The line that marks one level's safe path on the track.
#include "game/level/PathLineDrawer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/level/ObjectPool.h"

namespace game {

void PathLineDrawer::Wake() {
    if (_pathCell) _pathCellInitialPosition = _pathCell->GetTransform().Position();
}

void PathLineDrawer::DrawPath(const std::vector<int>& safePath, engine::SceneObject* levelContainer, int startIndex) {
    const glm::quat straight(1.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t k = 0; k + 1 < safePath.size(); ++k) {
        const float z = static_cast<float>(static_cast<int>(k) + startIndex);
        const int lane = safePath[k];
        const int nextLane = safePath[k + 1];
        if (lane == nextLane) {
            CreatePathCell(levelContainer, glm::vec3(static_cast<float>(lane), 0.0f, z), straight);
            continue;
        }
        // A turn: the turning row already shows the new lane, with a crosswise run to it.
        CreatePathCell(levelContainer, glm::vec3(static_cast<float>(nextLane), 0.0f, z), straight);
        for (int c = std::min(lane, nextLane); c < std::max(lane, nextLane); ++c)
            CreatePathCell(levelContainer, glm::vec3(static_cast<float>(c), 0.0f, z + 0.1f), _rotated);
    }
}

void PathLineDrawer::ClearPath() {
    for (engine::SceneObject* cell : pathCells) cell->SetActive(false);
    pathCells.clear();
}

void PathLineDrawer::CreatePathCell(engine::SceneObject* levelContainer, const glm::vec3& pathCellPosition,
                                    const glm::quat& rotation) {
    engine::SceneObject* cell =
        _objectPool->Get("PathCell", levelContainer, _pathCellInitialPosition + pathCellPosition, rotation);
    // A pool that ran dry leaves a gap in the line rather than stop the game.
    if (!cell) return;
    pathCells.push_back(cell);
}

}  // namespace game
