// SPDX-License-Identifier: MIT
// The rows of arrows that mark the turns of one level's safe path.
#include "game/hazards/ForceArrowsDrawer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/level/ObjectPool.h"

namespace game {

void ForceArrowsDrawer::DrawArrows(const std::vector<int>& safePath, int startIndex) {
    for (std::size_t i = 0; i + 1 < safePath.size(); ++i) {
        const int oldLane = safePath[i];
        const int newLane = safePath[i + 1];
        if (oldLane == newLane) continue;
        // With no rotation an arrow points towards increasing x.
        const glm::quat rotation = oldLane < newLane
                                       ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                       : glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const float z = static_cast<float>(startIndex + static_cast<int>(i)) + 0.1f;
        const float step = oldLane < newLane ? _shift : -_shift;
        std::vector<engine::SceneObject*>& row = _rows.emplace_back();
        for (float x = static_cast<float>(oldLane);
             oldLane < newLane ? x < static_cast<float>(newLane) : x > static_cast<float>(newLane); x += step) {
            engine::SceneObject* arrow = _objectPool->Get("Arrow");
            arrow->SetParent(&Object(), true);
            arrow->GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, z));
            arrow->GetTransform().SetLocalRotation(rotation);
            row.push_back(arrow);
        }
    }
}

void ForceArrowsDrawer::ClearPath() {
    for (const auto& row : _rows)
        for (engine::SceneObject* arrow : row) arrow->SetActive(false);
    _rows.clear();
}

}  // namespace game
