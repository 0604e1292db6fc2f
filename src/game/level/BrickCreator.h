// SPDX-License-Identifier: MIT
// Builds the object of one grid cell: an obstacle brick or a themed wall.
#pragma once

#include "engine/SceneObject.h"
#include "game/level/BrickType.h"
#include "game/level/IBrickCreator.h"

namespace game {

class ObjectPool;
class WallGroupFactory;

// One per grid. A black cell gets an obstacle brick from the pool, a white cell a wall
// from the wall factory, both placed in the level container. A creator made for the
// next level builds with that level's look until SetAsCurrent.
class BrickCreator : public IBrickCreator {
public:
    // isCurrentLevel: whether the grid is the level being played.
    BrickCreator(engine::SceneObject* levelContainer, ObjectPool* objectPool, WallGroupFactory* wallGroupFactory,
                 bool isCurrentLevel);

    // The cell's object under the level container at local (column, 0, row); row is the
    // world row index.
    engine::SceneObject* CreateBrick(int row, int column, BrickType type) override;
    // From now on walls take the look of the level being played.
    void SetAsCurrent() override { _isCurrentLevelCreator = true; }

    // Whether walls are built with the look of the level being played.
    bool IsCurrentLevelCreator() const { return _isCurrentLevelCreator; }

private:
    engine::SceneObject* const _levelContainer;
    ObjectPool* const _objectPool;
    WallGroupFactory* const _wallGroupFactory;
    bool _isCurrentLevelCreator;
};

}  // namespace game
