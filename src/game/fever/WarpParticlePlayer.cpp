// SPDX-License-Identifier: MIT
// Speed streaks shown while the camera rushes forward.
#include "game/fever/WarpParticlePlayer.h"

#include "engine/render/ParticleSystem.h"
#include "game/ball/CameraFollow.h"

namespace game {

void WarpParticlePlayer::Tick() {
    const float velocityZ = _cameraFollow->GetVelocityZ();
    if (velocityZ > _particlePlayAfterVelocityZ) {
        if (!_warpParticle->IsPlaying()) {
            _warpParticle->Clear();
            _warpParticle->Play();
        }
        return;
    }
    // Streaks left hanging in the air after a stop look wrong, so they vanish at once.
    if (!_warpParticle->IsStopped()) _warpParticle->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace game
