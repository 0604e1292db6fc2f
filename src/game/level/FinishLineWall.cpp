// SPDX-License-Identifier: MIT
// The checkered wall of cubes that marks a level's finish line.
#include "game/level/FinishLineWall.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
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
            // Neighbours in depth and height start on opposite colours.
            const int f = j % 2 == i ? 1 : 0;
            float x = _initialPositionX;
            for (int k = 0; k < _lineCount; ++k) {
                // A pool that ran dry leaves a gap in the wall rather than stop the game.
                if (engine::SceneObject* cube = _objectPool->Get("FinishLineCube")) {
                    cube->SetParent(_content, true);
                    SetPosition(x, y, z, *cube);
                    SetColor(*cube, k, f);
                    // The wall stands still until the ball arrives: held in place, its cubes
                    // neither settle nor drift, whatever is built around them.
                    if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
                    _cubes.push_back(cube);
                }
                x += _shiftPositionX;
            }
        }
    }
}

void FinishLineWall::Reset() {
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    for (engine::SceneObject* cube : _cubes) {
        // Still the body before it goes back, so a cube borrowed again starts at rest.
        if (auto* body = cube->GetComponent<engine::Rigidbody>()) {
            body->Sleep();
            body->SetVelocity(glm::vec3(0.0f));
            body->SetPosition(glm::vec3(0.0f));
            body->SetRotation(upright);
        }
        cube->GetTransform().SetLocalRotation(upright);
        cube->SetActive(false);
    }
    _cubes.clear();
}

void FinishLineWall::ExplodeBricks(float /*duration*/) {
    // The blast sits under the ball's nose, so the cubes fly forward and up, away from it.
    const glm::vec3 center = _player->GetTransform().Position() + _explosionOffset;
    for (engine::SceneObject* cube : _cubes)
        if (auto* body = cube->GetComponent<engine::Rigidbody>()) {
            body->SetKinematic(false);  // set free to fly
            body->AddExplosionForce(_explosionForce, center, _explosionRadius, 0.0f, engine::ForceMode::Force);
        }
}

void FinishLineWall::SetPosition(float startPositionX, float startPositionY, float startPositionZ,
                                 engine::SceneObject& cube) {
    cube.GetTransform().SetLocalPosition(glm::vec3(startPositionX, startPositionY, startPositionZ));
}

void FinishLineWall::SetColor(engine::SceneObject& cube, int i, int x) {
    // An own colour per renderer keeps every cube on the one shared material.
    auto* view = cube.GetComponentInChildren<engine::MeshRenderer>(true);
    if (!view) return;
    const bool black = x == i % 2;
    view->SetPropertyColor(black ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f));
}

}  // namespace game
