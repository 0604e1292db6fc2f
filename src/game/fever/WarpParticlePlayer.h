// SPDX-License-Identifier: MIT
// Speed streaks shown while the ball rushes forward.
#pragma once

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PlayerControl;

// Plays the warp streaks whenever the ball rolls forward faster than a threshold (it is
// faster in fever mode) and stops them at once when it slows down.
// Note: the ball's speed, not the camera's: catching up with a ball that has just started
// rolling, the camera that follows it runs faster than the ball's top speed for a while.
class WarpParticlePlayer : public engine::Component {
public:
    // The ball whose forward speed is watched (set by the scene).
    PlayerControl* _playerControl = nullptr;
    // The streak effect (set by the scene).
    engine::ParticleSystem* _warpParticle = nullptr;
    // Forward speed, units per second, above which the streaks play.
    float _particlePlayAfterVelocityZ = 10.0f;

    // Starts or stops the streaks from the ball's forward speed.
    void Tick() override;
};

}  // namespace game
