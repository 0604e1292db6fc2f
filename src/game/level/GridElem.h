// SPDX-License-Identifier: MIT
// One cell of the brick grid: its kind and the object built for it.
#pragma once

#include "engine/SceneObject.h"
#include "game/level/BrickType.h"

namespace game {

// A cell of the grid. The object belongs to the object pool; the cell only points at it.
struct GridElem {
    // The cell's kind.
    BrickType type = BrickType::White;
    // The object built for the cell; none before its row is built and after it is cleared.
    engine::SceneObject* gameObject = nullptr;
};

}  // namespace game
