// SPDX-License-Identifier: MIT
// The camera that follows the ball along the track.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// Follows the ball along z with critically damped smoothing; x and y stay put.
class CameraFollow : public engine::Component {
public:
    // The ball's scene object (set by the scene).
    engine::SceneObject* _target = nullptr;
    // Smoothing time in seconds.
    float _smoothTime = 0.3f;
    // The smoothing's velocity state, units per second.
    glm::vec3 velocity{0.0f};
    // The frame tick follows only while this is true.
    bool IsFollowing = false;

    // Starts following and remembers the distance to the ball.
    void Wake() override;
    // Smooths the camera's z towards the ball.
    void Tick() override;

    // Jumps to that world z at once; the smoothing velocity is kept.
    void SetPositionZ(float newZ);
    // The camera's current forward speed.
    float GetVelocityZ() const { return velocity.z; }
    // Camera position minus ball position when the camera woke.
    glm::vec3 TargetInitialDistance() const { return _targetInitialDistance; }

private:
    glm::vec3 _targetInitialDistance{0.0f};
};

}  // namespace game
