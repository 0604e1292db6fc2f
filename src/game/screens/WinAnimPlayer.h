// SPDX-License-Identifier: MIT
// The particle effects of a won level.
#pragma once

#include "engine/Component.h"

namespace game {

// Starts the win particle effects when the ball reaches the finish line.
class WinAnimPlayer : public engine::Component {
public:
    // Starts every win effect.
    void Play();
    // Stops every win effect.
    void Stop();

    // Whether the effects were started and not stopped since.
    bool IsPlaying() const { return _isPlaying; }

private:
    bool _isPlaying = false;
};

}  // namespace game
