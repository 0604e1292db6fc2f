// SPDX-License-Identifier: MIT
// The ball's death detector: times hazard contacts and announces the death.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class FeverManager;
class PlayerControl;
class PlayerViewController;

// Times how long the ball touches a hazard and raises PlayerDeadEvent when too long.
// A hazard is a moving or rotating hazard, or a black brick still fixed in its row (its
// parent body kinematic); a brick knocked loose is harmless. While the contact lasts the
// ball swells and turns towards its dying colour.
// Note: the timer advances in physics steps (once per step, however many hazards
// touch the ball), not in frames. Sits on the ball's scene object, whose trigger reports the
// contacts.
class PlayerDyingManager : public engine::Component {
public:
    // Raised when a hazard contact has lasted longer than the grace period.
    engine::Event<> PlayerDeadEvent;
    // Fever mode makes hazards harmless (set by the scene).
    FeverManager* _feverManager = nullptr;
    // The ball's mesh renderer; its scene object swells (set by the scene).
    engine::MeshRenderer* _playerRenderer = nullptr;
    // Shows the dying colour (set by the scene).
    PlayerViewController* _playerViewController = nullptr;
    // Grace period of a hazard contact, seconds.
    float _maxDyingDuration = 0.5f;
    // The ball's controller (set by the scene). While it is switched off (before the start,
    // after a death, and from the finish line until the next level starts) the ball is out
    // of play and hazards cannot kill it: the finishing glide ends half a ball deep in the
    // next level's first row. Without it, every contact counts.
    PlayerControl* _playerControl = nullptr;

    // Remembers the ball's normal size.
    void Wake() override;
    // A hazard touching the ball starts the dying state (not in fever mode).
    void OnTriggerEnter(engine::Collider& other) override;
    // Each physics step of a hazard contact swells the ball and advances the timer.
    void OnTriggerStay(engine::Collider& other) override;
    // A hazard leaving the ball ends the dying state.
    void OnTriggerExit(engine::Collider& other) override;

    // Ends the dying state if one is running.
    void Reset();
    // Ends the dying state unconditionally: normal size and colour, and the ball pulled
    // back 0.1 units so that it no longer touches what nearly killed it.
    void ResetAnyway();
    // Lets hazards kill again after a death.
    void ResetGameOver();

    // A death has been announced and not yet cleared.
    bool IsGameOver() const { return _isGameOver; }
    // A hazard contact is being timed.
    bool IsInDyingState() const { return _isInDyingState; }
    // Seconds accumulated in the current dying state.
    float ElapsedTimeInObstacle() const { return _elapsedTimeInObstacle; }

    // Whether touching that collider counts as touching a hazard.
    static bool IsHazard(const engine::Collider& other);

private:
    static bool IsMovingHazard(const engine::Collider& other);
    // The ball's controller is switched off.
    bool IsOutOfPlay() const;
    void UpdateSafeState(float ratio);

    float _elapsedTimeInObstacle = 0.0f;
    bool _isInDyingState = false;
    bool _isGameOver = false;
    glm::vec3 _playerInitialScale{1.0f};
    // Fixed-step clock of the step whose contact time was last counted.
    double _timedStep = -1.0;
};

}  // namespace game
