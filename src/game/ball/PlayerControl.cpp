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
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/render/TrailRenderer.h"
#include "game/ball/PlayDestroyParticle.h"
#include "game/ball/PlayerDestruction.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/ball/PlayerScale.h"
#include "game/common/ExtensionMethods/TransformExtensionMethods.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/session/PopupManager.h"

namespace game {

void PlayerControl::Wake() {
    _popupManager->StartGameEvent.Subscribe([this] { EnableTouch(); });
    _playerDyingManager->PlayerDeadEvent.Subscribe([this] { OnPlayerHitObstacle(); });
    _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnProgressUpdated(p); });
    _feverManager->FeverModeStartEvent.Subscribe([this] { OnFeverModeStart(); });
    _feverManager->FeverModeEndEvent.Subscribe([this] { OnFeverModeEnd(); });
    _feverManager->FeverModeEndDeltaEvent.Subscribe([this](float d) { OnFeverModeEndDelta(d); });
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
    if (input.PointerWentDown()) {
        if (_playerScale) _playerScale->ScaleForward();
        _currentSpeed = static_cast<float>(_maxSpeed + _feverSpeedFactor);
    }
    // A press and a release in one frame: the ball does not move, and the release still
    // does all it does.
    if (input.PointerWentUp()) {
        if (_playerScale) _playerScale->ScaleNormal();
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
    } else if (touched.CompareTag("Obstacle")) {
        // The dying timer starts on this same contact; in fever mode the brick is
        // smashed instead. A black brick knocked loose by a burst row is debris flying
        // off: it neither kills nor stops a ball that is held.
        if (isFeverOn) Smash(other);
        else if (IsStandingBrick(touched)) _currentSpeed = 0.0f;
    } else if (touched.CompareTag("MovingObstacle") || touched.CompareTag("RotatingObstacle")) {
        if (isFeverOn) {
            Smash(other);
        } else {
            // Remember the first hazard that stopped the ball, to step back in front of it.
            if (!_hitMovingObstacle) {
                _movingObstaclePositionZ = static_cast<int>(std::floor(touched.GetTransform().Position().z));
                _hitMovingObstacle = true;
            }
            _currentSpeed = 0.0f;
        }
    } else if (touched.CompareTag("FinishLine")) {
        OnHitFinishLine(other);
    }
}

bool PlayerControl::IsStandingBrick(const engine::SceneObject& collider) {
    const engine::SceneObject* brick = collider.Parent();
    const engine::Rigidbody* body = brick ? brick->GetComponent<engine::Rigidbody>() : nullptr;
    return !body || body->IsKinematic();
}

engine::SceneObject& PlayerControl::SmashedObject(const engine::Collider& touched) {
    // The body carries the whole hazard: its motion, its look and its trigger. Taking
    // the trigger's own object away would leave a slider sliding untouchable or a bar
    // swinging unseen, and the pool would later lend the copy out without its trigger.
    if (engine::Rigidbody* body = touched.AttachedRigidbody()) return body->Object();
    engine::SceneObject& own = touched.Object();
    return own.CompareTag("Obstacle") && own.Parent() ? *own.Parent() : own;
}

void PlayerControl::Smash(engine::Collider& touched) {
    engine::SceneObject* effect = _objectPool ? _objectPool->Get("ObstacleDestroyParticle") : nullptr;
    if (effect) effect->GetTransform().SetPosition(touched.GetTransform().Position());
    SmashedObject(touched).SetActive(false);
    if (effect) effect->GetComponent<PlayDestroyParticle>()->Play();
    PlayerBreakWallEvent.Invoke(true);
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
    // Both ends are given, on the axis the tween drives: a kept tween would otherwise set
    // out from where the last level's glide started.
    const float startZ = GetTransform().Position().z;
    _finishGlideTween.ChangeValues(glm::vec3(0.0f, 0.0f, startZ), glm::vec3(0.0f, 0.0f, finishZ), FinishGlideDuration)
        .Restart();
    PlayerHitFinishLineEvent.Invoke(FinishGlideDuration);
    SetEnabled(false);
}

void PlayerControl::SetStartPosition(float posX, float posZ) {
    // A level given up from the pause screen may leave a glide on its way to a lane far
    // ahead, or a hazard remembered to step back in front of (one that stopped the ball
    // and moved on); neither belongs to the start. A death has already cleared both.
    if (_glideTween.IsActive()) _glideTween.Pause();
    _moveHorizontally = false;
    _hitMovingObstacle = false;
    _movingObstaclePositionZ = 0;
    TransformExtensionMethods::SetLocalX(Object(), posX);
    TransformExtensionMethods::SetLocalZ(Object(), posZ);
    Object().SetActive(true);
    if (_trail) _trail->Clear();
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
    if (_playerScale) _playerScale->ScaleAnim();
    _moveHorizontally = true;
    if (!_glideTween.IsActive()) {
        _glideTween = engine::Tweens::Of(GetScene())
                          .MoveX(t, laneX, GlideSpeed)
                          .SetSpeedBased()
                          .SetAutoKill(false)
                          .OnComplete([this] { _moveHorizontally = false; });
    }
    // Given from where the ball is now: a kept tween would otherwise set out from where the
    // first glide started.
    _glideTween.ChangeValues(glm::vec3(t.Position().x, 0.0f, 0.0f), glm::vec3(laneX, 0.0f, 0.0f), GlideSpeed).Restart();
}

void PlayerControl::EnableTouch() { SetEnabled(true); }

void PlayerControl::OnPlayerDead() {
    if (_playerDestruction) _playerDestruction->Explode();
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

// The ball slows down as soon as the warning begins, though it stays invulnerable until
// fever mode ends.
void PlayerControl::OnFeverModeEndDelta(float /*warningDuration*/) { OnFeverModeEnd(); }

}  // namespace game
