// SPDX-License-Identifier: MIT
// The smash effect played where a hazard is smashed in fever mode.
#include "game/ball/PlayDestroyParticle.h"

#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void PlayDestroyParticle::Play() {
    _destroyParticle = Object().GetComponent<engine::ParticleSystem>();
    _destroyParticle->Clear();
    _destroyParticle->Play();
    // A little longer than the effect, so its last particles fade out before the copy is reused.
    Invoke("DestroyParticle", [this] { DestroyParticle(); }, _destroyParticle->Duration() + 0.5f);
}

void PlayDestroyParticle::DestroyParticle() { Object().SetActive(false); }

}  // namespace game
