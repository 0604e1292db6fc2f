// SPDX-License-Identifier: MIT
// The ball's controller: hold to roll, release to stop and glide onto the safe lane.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/tween/Tween.h"


namespace engine {
class TrailRenderer;
}

namespace game {

class FeverManager;
class LevelGenerator;
class ObjectPool;
class PlayerDestruction;
class PlayerDyingManager;
class PlayerScale;
class PopupManager;

// Turns the finger into motion and reports the ball's position to the level generator.
// While the finger is down the ball rolls forward at its top speed; lifting it stops the
// ball and glides it sideways onto the safe lane.
// Note: the frame tick is switched off when the component wakes; the start button, the
// next level and the end of a game over switch it on.
class PlayerControl : public engine::Component {
public:
    // Raised when the ball breaks a wall or smashes a hazard (true in fever mode).
    engine::Event<bool> PlayerBreakWallEvent;
    // Raised when the ball is destroyed for good.
    engine::Event<> PlayerHitObstacleEvent;
    // Raised when the ball reaches the finish line, with the length of its finishing glide.
    engine::Event<float> PlayerHitFinishLineEvent;

    // Forward speed while the finger is down, units per second.
    int _maxSpeed = 10;
    // Speed added while fever mode is on, units per second.
    int _feverSpeed = 10;
    // References, set by the scene.
    LevelGenerator* _levelGenerator = nullptr;
    FeverManager* _feverManager = nullptr;
    PopupManager* _popupManager = nullptr;
    PlayerDyingManager* _playerDyingManager = nullptr;
    // The ball's look, set by the scene; any of them may be left unset where the ball is
    // not drawn (then that part of its look is skipped).
    // The ball's trail, emptied whenever the ball is put at a start position.
    engine::TrailRenderer* _trail = nullptr;
    // Squash and stretch of the ball.
    PlayerScale* _playerScale = nullptr;
    // Source of the smash effect played where a hazard is smashed in fever mode.
    ObjectPool* _objectPool = nullptr;
    // Explosion of the ball.
    PlayerDestruction* _playerDestruction = nullptr;

    // Subscribes to the events it follows and switches its own frame tick off.
    void Wake() override;
    // Input, movement along z and the report of the ball's position.
    void Tick() override;
    // What the ball touched, sorted by the other collider's tag; runs also while the
    // frame tick is off.
    void OnTriggerEnter(engine::Collider& other) override;

    // Puts the ball at local (posX, posZ), shows it, empties its trail and clears its
    // dying state; a glide under way and a remembered hazard contact are dropped.
    void SetStartPosition(float posX, float posZ);
    // Glides the ball sideways onto the safe lane.
    void GoToOptimalPosition();
    // Switches the frame tick on: input and movement run again.
    void EnableTouch();
    // The ball is destroyed for good: explodes it and raises PlayerHitObstacleEvent.
    void OnPlayerDead();
    // The ball's top speed, units per second.
    int GetMaxSpeed() const { return _maxSpeed; }
    // The forward speed used by the frame tick, units per second.
    float CurrentSpeed() const { return _currentSpeed; }

private:
    // Real seconds of the ball's slide onto the finish line.
    static constexpr float FinishGlideDuration = 0.5f;
    // Sideways glide speed, units per second.
    static constexpr float GlideSpeed = 15.0f;
    // Closer to the lane than this, the ball does not glide.
    static constexpr float LaneTolerance = 0.2f;

    void SetSpeed();
    void OnHitFinishLine(engine::Collider& finishLine);
    // Smashes the black brick or hazard that collider belongs to, with its effect.
    void Smash(engine::Collider& touched);
    // What a smash takes away: the object carrying the collider's body (the pooled brick
    // or hazard with everything on it); without a body, a black brick's collider's
    // parent or a hazard collider's own object.
    static engine::SceneObject& SmashedObject(const engine::Collider& touched);
    // A black brick's collider whose brick still stands (its body, if any, is kinematic).
    static bool IsStandingBrick(const engine::SceneObject& collider);
    void OnPlayerHitObstacle();
    void OnProgressUpdated(float progress);
    void OnFeverModeStart();
    void OnFeverModeEnd();
    void OnFeverModeEndDelta(float warningDuration);

    float _currentSpeed = 0.0f;
    bool _hitMovingObstacle = false;
    int _movingObstaclePositionZ = 0;
    int _feverSpeedFactor = 0;
    bool _moveHorizontally = false;
    engine::Tween _glideTween;        // made once, restarted at every glide
    engine::Tween _finishGlideTween;  // made once, restarted at every finish line
};

}  // namespace game
