// SPDX-License-Identifier: MIT
// Places the moving and rotating hazards of a level and clears them again.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace game {

class LevelManager;
class ObjectPool;

// Decides where a freshly generated level gets its moving hazards and clears them when
// the level is rebuilt or left behind.
class MovingObstacleCreator : public engine::Component {
public:
    // Source of hazard objects.
    ObjectPool* _objectPool = nullptr;
    // Its world y is the hazards' height.
    engine::SceneObject* _levelContainer = nullptr;
    // The current level index gates the hazard kinds.
    LevelManager* _levelManager = nullptr;

    // Fills one level: rowCount rows from world row startIndex, a budget of
    // movingHazardRowCount hazards, and the level's safe lane per row.
    void CreateMovingHazards(int rowCount, int startIndex, int movingHazardRowCount, const std::vector<int>& safePath);
    // Gives every hazard back to the pool.
    void ClearMovingObsticles();
    // Gives back the hazards that lie before world z nextLevelStartPosition.
    void ClearOldMovingObstacles(float nextLevelStartPosition);

    // Hazards handed out and not yet cleared, in creation order.
    const std::vector<engine::SceneObject*>& MovingObstacles() const { return _movingObstacles; }

private:
    int _emptyRowCount = 0;
    int _currentRowIndex = 0;
    int _movingHazardsCountToCreate = 0;
    std::vector<engine::SceneObject*> _movingObstacles;
    std::vector<int> _safePath;
};

}  // namespace game
