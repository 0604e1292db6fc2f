// SPDX-License-Identifier: MIT
// The checkered wall of cubes that marks a level's finish line.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class GameManager;
class ObjectPool;
class PlayerControl;

// Builds the finish line's wall of pooled cubes and removes it when the level is won.
// There is one finish line; the level generator moves it from level to level.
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
    // The ball (set by the scene).
    PlayerControl* _player = nullptr;
    // Raises the level-up event (set by the scene).
    GameManager* _gameManager = nullptr;

    // Listens for the level-up and the ball's arrival.
    void Start() override;

    // Removes the cubes and builds the wall again.
    void Init();
    // Gives every cube back to the pool.
    void Reset();
    // Blows the cubes apart; duration is not used.
    void ExplodeBricks(float duration);

    // The cubes currently borrowed, in building order.
    const std::vector<engine::SceneObject*>& Cubes() const { return _cubes; }

private:
    void SetPosition(float startPositionX, float startPositionY, float startPositionZ, engine::SceneObject& cube);

    std::vector<engine::SceneObject*> _cubes;
};

}  // namespace game
