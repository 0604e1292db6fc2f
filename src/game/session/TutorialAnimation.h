// SPDX-License-Identifier: MIT
// The animated tutorial's demonstration: a finger holds, the ball rolls, the finger lets go.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

// Plays the controls in a loop while the tutorial panel is shown: the hand presses, the
// ball rolls up its strip while the hand holds, the hand lets go, the ball waits, and the
// loop starts over with the ball back at its start. Hidden, it stands still.
// Note: the loop is made the first time the panel is shown and restarted ever after.
class TutorialAnimation : public engine::Component {
public:
    // The pressing hand and the rolling ball (set by the scene).
    engine::SceneObject* _hand = nullptr;
    engine::SceneObject* _ball = nullptr;
    // Hand scale while pressed, as a share of its own scale.
    float _pressScale = 0.8f;
    // Seconds the hand takes to press, and to let go.
    float _pressDuration = 0.15f;
    // How far the ball rolls up, in canvas units, and in how many seconds.
    float _rollDistance = 360.0f;
    float _rollDuration = 1.2f;
    // Seconds the ball waits after the hand let go, before the loop starts over.
    float _restDuration = 0.6f;

    // Starts the loop from its beginning.
    void OnEnable() override;
    // Stops the loop where it is.
    void OnDisable() override;

private:
    engine::Sequence _loop;
};

}  // namespace game
