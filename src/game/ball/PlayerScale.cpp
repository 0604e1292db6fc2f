// SPDX-License-Identifier: MIT
// The ball's squash and stretch: narrow while rolling, a bounce on stopping and gliding.
#include "game/ball/PlayerScale.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
// Each step of the stop bounce, seconds.
constexpr float kStopStepDuration = 0.2f;
// The stretch into the rolling shape, seconds.
constexpr float kForwardDuration = 0.05f;
}  // namespace

void PlayerScale::Wake() {
    engine::Transform& t = GetTransform();
    engine::TweenSystem& tweens = engine::Tweens::Of(GetScene());
    const glm::vec3 s = _initialScale = t.LocalScale();
    const glm::vec3 wide = s + glm::vec3(deltaScaleX, 0.0f, deltaScaleZ);
    const glm::vec3 narrow = s - glm::vec3(deltaScaleX, 0.0f, 0.0f);

    // Every step is given its start, so a restart always plays the same shapes.
    _horizontalScaleAnim = tweens.CreateSequence();
    _horizontalScaleAnim.Append(tweens.Scale(t, wide, _scaleAnimDuration).From(s).SetEase(engine::Ease::InQuad))
        .Append(tweens.Scale(t, narrow, _scaleAnimDuration).From(wide).SetEase(engine::Ease::Linear))
        .Append(tweens.Scale(t, s, _scaleAnimDuration).From(narrow).SetEase(engine::Ease::OutQuad));
    _horizontalScaleAnim.SetAutoKill(false).Pause();

    _stopScaleTween = tweens.CreateSequence();
    _stopScaleTween.Append(tweens.Scale(t, wide, kStopStepDuration).From(s).SetEase(engine::Ease::InQuad))
        .Append(tweens.Scale(t, s, kStopStepDuration).From(wide).SetEase(engine::Ease::Linear));
    _stopScaleTween.SetAutoKill(false).Pause();

    // No easing is chosen for the stretch; the tweening layer's default applies.
    _forwardScale = tweens.Scale(t, narrow, kForwardDuration).From(s).SetAutoKill(false).Pause();
}

void PlayerScale::ScaleForward() {
    _horizontalScaleAnim.Pause();
    _stopScaleTween.Pause();
    _forwardScale.Restart();
}

void PlayerScale::ScaleNormal() {
    _horizontalScaleAnim.Pause();
    _forwardScale.Pause();
    GetTransform().SetLocalScale(_initialScale);
    _stopScaleTween.Restart();
}

void PlayerScale::ScaleAnim() {
    _forwardScale.Pause();
    _stopScaleTween.Pause();
    GetTransform().SetLocalScale(_initialScale);
    _horizontalScaleAnim.Restart();
}

}  // namespace game
