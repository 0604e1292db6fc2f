// SPDX-License-Identifier: MIT
// The ball's controller: hold to roll, release to stop and glide onto the safe lane.
#include "game/ball/PlayerControl.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/common/ExtensionMethods/TransformExtensionMethods.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/session/PopupManager.h"

namespace game {

void PlayerControl::Wake() {
    _popupManager->StartGameEvent.Subscribe([this] { EnableTouch(); });
    _playerDyingManager->PlayerDeadEvent.Subscribe([this] { OnPlayerHitObstacle(); });
    _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnProgressUpdated(p); });
    _feverManager->FeverModeStartEvent.Subscribe([this] { OnFeverModeStart(); });
    _feverManager->FeverModeEndEvent.Subscribe([this] { OnFeverModeEnd(); });
    _feverManager->FeverModeEndDeltaEvent.Subscribe([this](float) { OnFeverModeEnd(); });
    // The ball ignores the finger until play starts.
    SetEnabled(false);
}

void PlayerControl::Tick() {
    SetSpeed();
    if (_currentSpeed > 0.0f) {
        engine::Transform& t = GetTransform();
        TransformExtensionMethods::SetLocalZ(t, t.LocalPosition().z + GetTime().DeltaTime() * _currentSpeed);
    }
    _levelGenerator->OnPlayerUpdate(GetTransform().Position());
}

void PlayerControl::SetSpeed() {
    const engine::Input& input = GetScene().GetInput();
    if (input.PointerWentDown()) _currentSpeed = static_cast<float>(_maxSpeed + _feverSpeedFactor);
    if (input.PointerWentUp()) {
        _currentSpeed = 0.0f;
        GoToOptimalPosition();
        _playerDyingManager->Reset();
    }
}

void PlayerControl::OnTriggerEnter(engine::Collider& other) {
    const bool isFeverOn = _feverManager->IsFeverOn();
    const engine::SceneObject& touched = other.Object();
    if (touched.CompareTag("Wall")) {
        PlayerBreakWallEvent.Invoke(isFeverOn);
    } else if (touched.CompareTag("Obstacle") || touched.CompareTag("MovingObstacle") ||
               touched.CompareTag("RotatingObstacle")) {
        // Smashing hazards in fever mode comes with the smash effects.
        if (!isFeverOn) _currentSpeed = 0.0f;
    } else if (touched.CompareTag("FinishLine")) {
        OnHitFinishLine(other);
    }
}

void PlayerControl::OnHitFinishLine(engine::Collider& finishLine) {
    // The finish line cannot be touched twice.
    finishLine.SetEnabled(false);
    _currentSpeed = 0.0f;
    _feverManager->OnFeverEnd();
    // On real time: the slide keeps its pace while the game slows down around it.
    const float finishZ = finishLine.Object().GetTransform().Position().z;
    if (!_finishGlideTween.IsActive()) {
        _finishGlideTween = engine::Tweens::Of(GetScene())
                                .MoveZ(GetTransform(), finishZ, FinishGlideDuration)
                                .SetEase(engine::Ease::Linear)
                                .SetUnscaled()
                                .SetAutoKill(false);
    }
    _finishGlideTween.ChangeEndValue(finishZ, FinishGlideDuration).Restart();
    PlayerHitFinishLineEvent.Invoke(FinishGlideDuration);
    SetEnabled(false);
}

void PlayerControl::SetStartPosition(float posX, float posZ) {
    TransformExtensionMethods::SetLocalX(Object(), posX);
    TransformExtensionMethods::SetLocalZ(Object(), posZ);
    Object().SetActive(true);
    _playerDyingManager->ResetAnyway();
}

void PlayerControl::GoToOptimalPosition() {
    engine::Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    const float laneX = _levelGenerator->GetLaneColumnByZ(p.z + 0.5f);
    // Stepped back in front of the moving hazard that stopped the ball.
    if (_hitMovingObstacle && p.z <= static_cast<float>(_movingObstaclePositionZ + 1)) {
        t.SetPosition(glm::vec3(p.x, p.y, static_cast<float>(_movingObstaclePositionZ - 1)));
        _hitMovingObstacle = false;
    }
    // A running glide keeps the lane it set out for.
    if (std::abs(p.x - laneX) <= LaneTolerance || _moveHorizontally) return;
    _moveHorizontally = true;
    if (!_glideTween.IsActive()) {
        _glideTween = engine::Tweens::Of(GetScene())
                          .MoveX(t, laneX, GlideSpeed)
                          .SetSpeedBased()
                          .SetAutoKill(false)
                          .OnComplete([this] { _moveHorizontally = false; });
    }
    _glideTween.ChangeEndValue(laneX, GlideSpeed).Restart();
}

void PlayerControl::EnableTouch() { SetEnabled(true); }

void PlayerControl::OnPlayerDead() {
    _movingObstaclePositionZ = 0;
    PlayerHitObstacleEvent.Invoke();
}

void PlayerControl::OnPlayerHitObstacle() {
    SetEnabled(false);
    _hitMovingObstacle = false;
}

void PlayerControl::OnProgressUpdated(float /*progress*/) { _feverManager->CorrectShoot(); }

void PlayerControl::OnFeverModeStart() {
    _feverSpeedFactor = _feverSpeed;
    if (_currentSpeed > 0.0f) _currentSpeed = static_cast<float>(_maxSpeed + _feverSpeed);
}

void PlayerControl::OnFeverModeEnd() {
    _feverSpeedFactor = 0;
    if (_currentSpeed > 0.0f) _currentSpeed = static_cast<float>(_maxSpeed);
}

}  // namespace game
