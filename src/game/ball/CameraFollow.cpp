// SPDX-License-Identifier: MIT
// The camera that follows the ball along the track.
#include "game/ball/CameraFollow.h"

#include "engine/SceneObject.h"
#include "engine/Smoothing.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void CameraFollow::Wake() {
    IsFollowing = true;
    // Taken once, from where both objects stand at this moment, so the camera must be placed
    // before it wakes.
    if (_target) _targetInitialDistance = GetTransform().Position() - _target->GetTransform().Position();
}

void CameraFollow::Tick() {
    if (!IsFollowing || !_target) return;
    // With the camera at z -10 and the ball at 0, the offset is -10; an unrotated, unscaled ball
    // at z 50 then gives a desired z of 40.
    const glm::vec3 desired = _target->GetTransform().TransformPoint(_targetInitialDistance);
    const glm::vec3 current = GetTransform().Position();
    const glm::vec3 smoothed = engine::SmoothTowards(current, desired, velocity, _smoothTime, GetTime().DeltaTime());
    GetTransform().SetPosition(glm::vec3(current.x, current.y, smoothed.z));
}

void CameraFollow::SetPositionZ(float newZ) {
    const glm::vec3 p = GetTransform().Position();
    GetTransform().SetPosition(glm::vec3(p.x, p.y, newZ));
}

}  // namespace game
