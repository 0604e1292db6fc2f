// SPDX-License-Identifier: MIT
// The rows of arrows that mark the turns of one level's safe path.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace game {

class ObjectPool;
class PlayerControl;

// Marks every turn of a level's safe path with a row of pooled arrows pointing from the
// old lane towards the new one.
// Note: the drawer's object sits where the level container sits; arrows are placed in
// its local space (x = lane column, z = world row).
class ForceArrowsDrawer : public engine::Component {
public:
    // Source of the arrows.
    ObjectPool* _objectPool = nullptr;
    // The ball (not read by the arrows).
    PlayerControl* _playerControl = nullptr;
    // Spacing of the arrows within a row, units.
    float _shift = 0.25f;

    // Adds the arrow rows of every turn of a path whose first row is world row startIndex.
    void DrawArrows(const std::vector<int>& safePath, int startIndex);
    // Gives every arrow back to the pool and forgets all rows.
    void ClearPath();

    // Arrow rows drawn, one per turn, each from the old lane towards the new one.
    const std::vector<std::vector<engine::SceneObject*>>& Rows() const { return _rows; }

private:
    std::vector<std::vector<engine::SceneObject*>> _rows;
};

}  // namespace game
