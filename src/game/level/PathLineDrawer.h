// SPDX-License-Identifier: MIT
// The line that marks one level's safe path on the track.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace game {

class ObjectPool;

// Draws one level's safe path as pooled segments: one per row along the lane and a
// crosswise run where the path changes lane.
class PathLineDrawer : public engine::Component {
public:
    // Reference object; only its world position is used, as the offset of every cell.
    engine::SceneObject* _pathCell = nullptr;
    // Source of the cells.
    ObjectPool* _objectPool = nullptr;
    // The cells this drawer has borrowed, in drawing order.
    std::vector<engine::SceneObject*> pathCells;

    // Takes the cells' offset.
    void Wake() override;

    // Adds the line of a level whose safe path starts at world row startIndex.
    void DrawPath(const std::vector<int>& safePath, engine::SceneObject* levelContainer, int startIndex);
    // Gives every cell back to the pool.
    void ClearPath();

private:
    void CreatePathCell(engine::SceneObject* levelContainer, const glm::vec3& pathCellPosition,
                        const glm::quat& rotation);

    const glm::quat _rotated = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 _pathCellInitialPosition{0.0f};
};

}  // namespace game
