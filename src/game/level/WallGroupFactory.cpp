// SPDX-License-Identifier: MIT
// Builds a wall: an empty pooled container filled with pooled bricks after the theme.
#include "game/level/WallGroupFactory.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/ObjectPool.h"

namespace game {

void WallGroupFactory::Start() {
    std::size_t largest = 0;
    for (const engine::SceneObject* group : _themeManager->_groups)
        if (group) largest = std::max(largest, group->Children().size());
    for (engine::SceneObject* wall : _objectPool->Copies(WallGroupTag)) wall->ReserveChildren(largest);
    _renderers.reserve(largest);
}

engine::SceneObject* WallGroupFactory::CreateBrickGroup(bool isCurrentLevel, int row, int column) {
    engine::SceneObject* group = _objectPool->Get(WallGroupTag);
    // A pool that ran dry leaves the cell empty rather than stop the game.
    if (!group) return nullptr;
    const engine::SceneObject* blockGroup = _themeManager->GetBlockGroup(isCurrentLevel);
    CreateBrickGroup(*blockGroup, group, row, column, glm::vec3(0.0f));

    // One material per level: recolouring it recolours every wall of the level.
    engine::Material* material = _themeManager->GetMaterial(isCurrentLevel);
    _renderers.clear();
    group->GetComponentsInChildren<engine::MeshRenderer>(_renderers, false);
    for (engine::MeshRenderer* renderer : _renderers) renderer->SetSharedMaterial(material);
    return group;
}

engine::SceneObject* WallGroupFactory::CreateBrickGroup(const engine::SceneObject& blockGroupTemplate,
                                                        engine::SceneObject* parent, int row, int column,
                                                        const glm::vec3& positionShift) {
    const glm::vec3 rotation = _themeManager->GetRotation(row, column);
    for (const engine::SceneObject* piece : blockGroupTemplate.Children()) {
        engine::SceneObject* brick = _objectPool->Get(piece->Tag());
        if (!brick) continue;
        brick->SetParent(parent, true);
        engine::Transform& placement = brick->GetTransform();
        const engine::Transform& shape = piece->GetTransform();
        placement.SetLocalPosition(shape.LocalPosition() + positionShift);
        placement.SetLocalEulerAngles(shape.LocalEulerAngles() + rotation);
        placement.SetLocalScale(shape.LocalScale());
    }
    return parent;
}

}  // namespace game
