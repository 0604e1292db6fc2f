// SPDX-License-Identifier: MIT
// The checkered wall of cubes that marks a level's finish line.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class GameManager;
class ObjectPool;
class PlayerControl;

// Builds the finish line's low wall of pooled black and white cubes, checkered in all
// three directions, blows it apart when the ball arrives and removes it when the level
// is won. There is one finish line; the level generator moves it from level to level.
// Note: a cube template needs a mesh renderer (its colour is set per renderer, so all
// cubes share one material) and a dynamic body that rests until the blast.
class FinishLineWall : public engine::Component {
public:
    // Parent of the cubes; it moves with the finish line.
    engine::SceneObject* _content = nullptr;
    // Source of the cubes.
    ObjectPool* _objectPool = nullptr;
    // Cubes in depth, height and across the track.
    int _rowCount = 2;
    int _heightCount = 2;
    int _lineCount = 13;
    // Local position of the first cube, and the coordinates of the further layers and lines.
    float _initialPositionX = -3.6f;
    float _initialPositionY = 0.0f;
    float _initialPositionZ = 0.2f;
    float _shiftPositionX = 0.6f;
    float _shiftPositionY = 0.6f;
    float _shiftPositionZ = 0.8f;
    // Strength of the blast, and how far it reaches (scene units).
    float _explosionForce = 13.0f;
    float _explosionRadius = 7.0f;
    // The ball (set by the scene).
    PlayerControl* _player = nullptr;
    // Raises the level-up event (set by the scene).
    GameManager* _gameManager = nullptr;

    // Listens for the level-up and the ball's arrival.
    void Start() override;

    // Removes the cubes and builds the wall again.
    void Init();
    // Gives every cube back to the pool, stilled and upright.
    void Reset();
    // Blows the cubes apart from just in front of and below the ball; duration is not used.
    // Note: the cubes stay borrowed while they fly; the level-up takes them back.
    void ExplodeBricks(float duration);

    // The cubes currently borrowed, in building order.
    const std::vector<engine::SceneObject*>& Cubes() const { return _cubes; }

private:
    void SetPosition(float startPositionX, float startPositionY, float startPositionZ, engine::SceneObject& cube);
    void SetColor(engine::SceneObject& cube, int i, int x);

    // From the ball to the blast's centre: half a unit ahead and 0.8 down.
    const glm::vec3 _explosionOffset = glm::vec3(0.0f, 0.0f, 1.0f) * 0.5f + glm::vec3(0.0f, -1.0f, 0.0f) * 0.8f;
    std::vector<engine::SceneObject*> _cubes;
};

}  // namespace game
