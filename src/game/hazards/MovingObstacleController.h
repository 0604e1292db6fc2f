// SPDX-License-Identifier: MIT
// The endless back-and-forth of one pooled hazard: a slide across the track or a swing.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

// Drives one hazard with a looping sequence: rest, go, rest, come back. Sits on the
// "MovingObstacle" and "RotatingObstacle" pool templates.
// Note: runs on scaled time, so hazards freeze with the game. Returning the hazard to
// the pool (deactivating it) kills the sequence; the next Move or Rotate makes a new one.
class MovingObstacleController : public engine::Component {
public:
    // The motion last started, as given: what a player watching the hazard learns of it.
    struct Motion {
        bool rotates = false;
        // World position (slide) or local angles in degrees (swing) at the start and at
        // the turn; a swing takes the shorter way between them.
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;
        engine::Ease ease = engine::Ease::Linear;
    };

    MovingObstacleController() = default;
    // Copies the settings only: a copy starts without motion.
    MovingObstacleController(const MovingObstacleController& other) : Component(other) {}

    // Slides between the current world position and world x endX, each way over
    // duration seconds with easeType, resting delay seconds before each slide.
    void Move(float endX, float duration, float delay, engine::Ease easeType);
    // Swings between the current local rotation and the angles (0, endRotationY, 0), each
    // way the shorter way round over duration seconds, resting delay seconds before each.
    void Rotate(float endRotationY, float duration, float delay, engine::Ease easeType);

    // Kills the motion without completing it when the hazard goes back to the pool.
    void OnDisable() override;
    // A pool copy starts without motion.
    std::unique_ptr<engine::Component> Clone() const override;

    // The running loop (inactive while none runs).
    const engine::Sequence& TweenerCore() const { return _tweenerCore; }
    const Motion& MotionGiven() const { return _motion; }

private:
    void Loop(engine::Tween forward, engine::Tween backward, float delay);

    engine::Sequence _tweenerCore;
    engine::Tween _forwardTween;
    engine::Tween _backwardTween;
    Motion _motion;
};

}  // namespace game
