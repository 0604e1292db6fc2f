// SPDX-License-Identifier: MIT
// The ball's side of fever mode: its tint, its fever sparks and its warning flicker.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FeverManager;
class PlayerViewController;

// Tints the ball towards its fever colour as the meter fills, runs the ball's fever
// sparks while fever mode is on and makes the ball flicker during the warning phase.
// Note: the meter's every change reaches it, every frame while fever mode is off, so
// that path only sets a number or stops the sparks.
class BallFeverModeController : public engine::Component {
public:
    // Owner of the four fever events (set by the scene).
    FeverManager* _feverManager = nullptr;
    // The ball's fever sparks (set by the scene).
    engine::ParticleSystem* _particleSystem = nullptr;
    // Blends the ball's colour (set by the scene).
    PlayerViewController* _playerViewController = nullptr;
    // Reduced motion: fever's end keeps the fever colour instead of flickering.
    bool _steady = false;

    // Takes the sparks' emission settings and subscribes to the fever events for good.
    void Start() override;

    // Spark rate multipliers: full fever, and the two halves of a warning flicker.
    static constexpr float FeverEmissionMultiplier = 60.0f;
    static constexpr float BlinkOffEmissionMultiplier = 10.0f;
    static constexpr float BlinkOnEmissionMultiplier = 5.0f;

private:
    void OnFeverModeStartDelta(float progress);
    void OnFeverModeStart();
    void OnFeverModeEndDelta(float waitTime);
    void OnFeverModeEnd();
    engine::Routine Blink(float waitTime);
    void Reset();

    // The effect's emission settings live on the effect itself; this is the handle the
    // rate multiplier is changed through.
    engine::ParticleSystem* _emissionModule = nullptr;
    engine::RoutineId _blinkRoutine = 0;
};

}  // namespace game
