// SPDX-License-Identifier: MIT
// The endless back-and-forth of one pooled hazard: a slide across the track or a swing.
#include "game/hazards/MovingObstacleController.h"

#include <glm/vec3.hpp>

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

// The slide starts from wherever the hazard stands at the call, so it must be placed first; only x
// changes between the two ends.
void MovingObstacleController::Move(float endX, float duration, float delay, engine::Ease easeType) {
    engine::Transform& t = GetTransform();
    const glm::vec3 start = t.Position();
    const glm::vec3 endPosition(endX, start.y, start.z);
    engine::TweenSystem& tweens = engine::Tweens::Of(GetScene());
    engine::Tween forward = tweens.Move(t, endPosition, duration);
    forward.From(start).SetEase(easeType);
    engine::Tween backward = tweens.Move(t, start, duration);
    // Built while the hazard still stands at the start, so this leg is told explicitly to begin at
    // the far end.
    backward.From(endPosition).SetEase(easeType);
    _motion = Motion{false, start, endPosition, duration, delay, easeType};
    Loop(forward, backward, delay);
}

// The current local angles become the point of return, so the starting angle must be set before
// the call.
void MovingObstacleController::Rotate(float endRotationY, float duration, float delay, engine::Ease easeType) {
    engine::Transform& t = GetTransform();
    const glm::vec3 start = t.LocalEulerAngles();
    const glm::vec3 endRotation(0.0f, endRotationY, 0.0f);
    engine::TweenSystem& tweens = engine::Tweens::Of(GetScene());
    engine::Tween forward = tweens.LocalRotate(t, endRotation, duration);
    forward.From(start).SetEase(easeType);
    engine::Tween backward = tweens.LocalRotate(t, start, duration);
    backward.From(endRotation).SetEase(easeType);
    _motion = Motion{true, start, endRotation, duration, delay, easeType};
    Loop(forward, backward, delay);
}

// One cycle lasts twice the sum of delay and duration: a delay of 1 and a duration of 3 give 8
// seconds.
void MovingObstacleController::Loop(engine::Tween forward, engine::Tween backward, float delay) {
    // A hazard borrowed again without going back to the pool first drops its old motion.
    _tweenerCore.Kill();
    _forwardTween = forward;
    _backwardTween = backward;
    _tweenerCore = engine::Tweens::Of(GetScene()).CreateSequence();
    _tweenerCore.AppendInterval(delay).Append(_forwardTween).AppendInterval(delay).Append(_backwardTween);
    // The way back ends where the way out begins, so restarting causes no jump.
    _tweenerCore.SetLoops(-1, engine::LoopType::Restart);
}

// Empty handles keep a reused hazard from holding on to finished tweens; _motion stays, so
// MotionGiven() still reports the last motion.
void MovingObstacleController::OnDisable() {
    _tweenerCore.Kill();
    _tweenerCore = {};
    _forwardTween = {};
    _backwardTween = {};
}

std::unique_ptr<engine::Component> MovingObstacleController::Clone() const { return CloneAs(*this); }

}  // namespace game
