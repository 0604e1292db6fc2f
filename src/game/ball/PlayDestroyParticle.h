// SPDX-License-Identifier: MIT
// The smash effect played where a hazard is smashed in fever mode.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Sits on the pooled smash effect: plays its particle system once, then gives the effect
// back to the pool by deactivating its object.
class PlayDestroyParticle : public engine::Component {
public:
    // Plays the effect from the start and hands the object back once it is over.
    void Play();
    // Gives the effect back to the pool.
    void DestroyParticle();

    // Pool copies carry their own effect.
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

private:
    engine::ParticleSystem* _destroyParticle = nullptr;
};

}  // namespace game
