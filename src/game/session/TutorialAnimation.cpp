// SPDX-License-Identifier: MIT
// The animated tutorial's demonstration: a finger holds, the ball rolls, the finger lets go.
#include "game/session/TutorialAnimation.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void TutorialAnimation::OnEnable() {
    if (_loop.IsActive()) {
        _loop.Restart();
        return;
    }
    engine::TweenSystem& tweens = engine::Tweens::Of(GetScene());
    engine::Transform& hand = _hand->GetTransform();
    engine::Transform& ball = _ball->GetTransform();
    const glm::vec3 handScale = hand.LocalScale();
    const float ballY = ball.LocalPosition().y;
    // Every restart (and every loop) rewinds the steps, so the ball is back at its start.
    _loop = tweens.CreateSequence();
    _loop.Append(tweens.Scale(hand, handScale * _pressScale, _pressDuration))
        .Append(tweens.LocalMoveY(ball, ballY + _rollDistance, _rollDuration).SetEase(engine::Ease::InOutCubic))
        .Append(tweens.Scale(hand, handScale, _pressDuration))
        .AppendInterval(_restDuration);
    _loop.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false);
}

void TutorialAnimation::OnDisable() { _loop.Pause(); }

}  // namespace game
