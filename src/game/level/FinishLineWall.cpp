// SPDX-License-Identifier: MIT
// The checkered wall of cubes that marks a level's finish line.
#include "game/level/FinishLineWall.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/ball/PlayerControl.h"
#include "game/level/ObjectPool.h"
#include "game/session/GameManager.h"

namespace game {

void FinishLineWall::Start() {
    _gameManager->LevelUpEvent.Subscribe([this] { Reset(); });
    _player->PlayerHitFinishLineEvent.Subscribe([this](float duration) { ExplodeBricks(duration); });
}

void FinishLineWall::Init() {
    Reset();
    for (int i = 0; i < _heightCount; ++i) {
        const float y = i == 0 ? _initialPositionY : _shiftPositionY;
        for (int j = 0; j < _rowCount; ++j) {
            const float z = j == 0 ? _initialPositionZ : _shiftPositionZ;
            float x = _initialPositionX;
            for (int k = 0; k < _lineCount; ++k) {
                engine::SceneObject* cube = _objectPool->Get("FinishLineCube");
                cube->SetParent(_content, true);
                SetPosition(x, y, z, *cube);
                _cubes.push_back(cube);
                x += _shiftPositionX;
            }
        }
    }
}

void FinishLineWall::Reset() {
    for (engine::SceneObject* cube : _cubes) {
        cube->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        cube->SetActive(false);
    }
    _cubes.clear();
}

// The cubes fly apart once they carry physics bodies; until then the wall just stands.
void FinishLineWall::ExplodeBricks(float /*duration*/) {}

void FinishLineWall::SetPosition(float startPositionX, float startPositionY, float startPositionZ,
                                 engine::SceneObject& cube) {
    cube.GetTransform().SetLocalPosition(glm::vec3(startPositionX, startPositionY, startPositionZ));
}

}  // namespace game
