// SPDX-License-Identifier: MIT
// Builds the object of one grid cell: an obstacle brick or a themed wall.
#include "game/level/BrickCreator.h"

#include "game/level/ObjectPool.h"
#include "game/level/WallGroupFactory.h"

namespace game {

BrickCreator::BrickCreator(engine::SceneObject* levelContainer, ObjectPool* objectPool,
                           WallGroupFactory* wallGroupFactory, bool isCurrentLevel)
    : _levelContainer(levelContainer),
      _objectPool(objectPool),
      _wallGroupFactory(wallGroupFactory),
      _isCurrentLevelCreator(isCurrentLevel) {}

engine::SceneObject* BrickCreator::CreateBrick(int row, int column, BrickType type) {
    engine::SceneObject* object = nullptr;
    switch (type) {
        case BrickType::Black:
            object = _objectPool->Get("Obstacle");
            break;
        case BrickType::White:
            object = _wallGroupFactory->CreateBrickGroup(_isCurrentLevelCreator, row, column);
            break;
    }
    // A pool that ran dry leaves the cell empty rather than stop the game.
    if (!object) return nullptr;
    object->SetParent(_levelContainer, true);
    object->GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(column), 0.0f, static_cast<float>(row)));
    return object;
}

}  // namespace game
