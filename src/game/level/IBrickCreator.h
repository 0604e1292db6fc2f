// SPDX-License-Identifier: MIT
// What the brick grid needs to build the object of one cell.
#pragma once

#include "engine/SceneObject.h"
#include "game/level/BrickType.h"

namespace game {

// Builds cell objects for a grid.
class IBrickCreator {
public:
    virtual ~IBrickCreator() = default;
    // An active object for the cell, already placed in the level container at
    // (column, 0, row); row is the world row index.
    virtual engine::SceneObject* CreateBrick(int row, int column, BrickType type) = 0;
    // From now on build with the look of the level being played instead of the next one.
    virtual void SetAsCurrent() = 0;
};

}  // namespace game
