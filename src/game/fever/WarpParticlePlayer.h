// SPDX-License-Identifier: MIT
// Speed streaks shown while the camera rushes forward.
#pragma once

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CameraFollow;

// Plays the warp streaks whenever the camera moves forward faster than a threshold (the
// ball is faster in fever mode) and stops them at once when it slows down.
// Note: catching up with a ball that has just started rolling, the camera runs faster than
// the ball's top speed for a while; the scene's threshold stands above that speed.
class WarpParticlePlayer : public engine::Component {
public:
    // The camera rig whose forward speed is watched (set by the scene).
    CameraFollow* _cameraFollow = nullptr;
    // The streak effect (set by the scene).
    engine::ParticleSystem* _warpParticle = nullptr;
    // Forward speed, units per second, above which the streaks play.
    float _particlePlayAfterVelocityZ = 10.0f;

    // Starts or stops the streaks from the camera's forward speed.
    void Tick() override;
};

}  // namespace game
