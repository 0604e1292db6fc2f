// SPDX-License-Identifier: MIT
// The particle effects of a won level.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Starts the win particle effects when the ball reaches the finish line.
class WinAnimPlayer : public engine::Component {
public:
    // The win effects, started in this order, each with the effects below it (set by the
    // scene; three slots to begin with, which the scene may fill, lengthen or shorten). An
    // empty slot plays nothing.
    std::vector<engine::ParticleSystem*> _threeSources = std::vector<engine::ParticleSystem*>(3, nullptr);

    // Starts every win effect.
    void Play();
    // Stops every win effect.
    void Stop();

    // Whether the effects were started and not stopped since.
    bool IsPlaying() const { return _isPlaying; }

private:
    // Gathers a source and every effect below it, into a list reused from win to win.
    const std::vector<engine::ParticleSystem*>& WithChildren(const engine::ParticleSystem& source);

    std::vector<engine::ParticleSystem*> _family;
    bool _isPlaying = false;
};

}  // namespace game
