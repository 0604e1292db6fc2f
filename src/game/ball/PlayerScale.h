// SPDX-License-Identifier: MIT
// The ball's squash and stretch: narrow while rolling, a bounce on stopping and gliding.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

// Three animations of its object's local scale, made once when it wakes and restarted on
// every press, release and sideways glide. Each starts from the scale the object had when
// it woke, and at most one of them runs at a time.
// Note: the animations run on scaled time.
class PlayerScale : public engine::Component {
public:
    // Sideways change of scale.
    float deltaScaleX = 0.2f;
    // Forward change of scale.
    float deltaScaleZ = 0.1f;
    // Length of each step of the sideways animation, seconds.
    float _scaleAnimDuration = 0.2f;

    // Remembers the normal scale and builds the three animations, paused.
    void Wake() override;

    // The ball narrows while it rolls (and stays narrow).
    void ScaleForward();
    // The ball bounces once as it stops.
    void ScaleNormal();
    // The ball wobbles sideways as it glides onto the lane.
    void ScaleAnim();

    // The scale the object had when it woke.
    glm::vec3 InitialScale() const { return _initialScale; }

private:
    engine::Sequence _horizontalScaleAnim;
    engine::Sequence _stopScaleTween;
    engine::Tween _forwardScale;
    glm::vec3 _initialScale{1.0f};
};

}  // namespace game
