// SPDX-License-Identifier: MIT
// The ball's death detector: times hazard contacts and announces the death.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class FeverManager;

// Times how long the ball touches a hazard and raises PlayerDeadEvent when too long.
class PlayerDyingManager : public engine::Component {
public:
    // Raised when a hazard contact has lasted longer than the grace period.
    engine::Event<> PlayerDeadEvent;
    // Fever mode makes hazards harmless (set by the scene).
    FeverManager* _feverManager = nullptr;
    // Grace period of a hazard contact, seconds.
    float _maxDyingDuration = 0.5f;

    // Ends the dying state if one is running.
    void Reset();
    // Ends the dying state unconditionally.
    void ResetAnyway();
    // Lets hazards kill again after a death.
    void ResetGameOver();

    // A death has been announced and not yet cleared.
    bool IsGameOver() const { return _isGameOver; }
    // A hazard contact is being timed.
    bool IsInDyingState() const { return _isInDyingState; }

private:
    float _elapsedTimeInObstacle = 0.0f;
    bool _isInDyingState = false;
    bool _isGameOver = false;
};

}  // namespace game
