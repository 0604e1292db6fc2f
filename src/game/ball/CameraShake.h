// SPDX-License-Identifier: MIT
// The camera shake while the camera moves fast.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow;

// Shakes the camera while it moves fast; switched off while a level is being finished.
// Note: a shake moves the camera object's local x and y around where they were when it
// began and leaves z alone, so the follow may drive the same object.
class CameraShake : public engine::Component {
public:
    // Source of the camera's speed (set by the scene).
    CameraFollow* _cameraFollow = nullptr;
    // The object whose local position is shaken (set by the scene).
    engine::SceneObject* _cameraTransform = nullptr;
    // Speed above which the camera shakes, units per second.
    float _velocityTrasholtToStartShaking = 0.0f;
    // Largest offset of a shake, units.
    float _shakeMagnitude = 0.01f;
    // Reduced motion: the camera stays put. The shake still draws its random offsets, so
    // the shared random sequence (and so every level) is the same either way.
    bool _still = false;

    // Starts a shake when the camera goes faster than the threshold and ends it when it
    // slows down to it.
    void Tick() override;

    // Switches the shake on again.
    void Enable();
    // Stops any running shake where it is and switches the shake off.
    // Note: the shake still counts as running, so after Enable a new one starts only
    // once the camera has slowed down to the threshold.
    void Disable();

    // A shake is running.
    bool IsShaking() const { return _isShaking; }

private:
    engine::Routine Shake(float magnitude);
    void RestoreSideways(engine::Transform& camera) const;

    engine::RoutineId _shakeEnumerator = 0;
    bool _isShaking = false;
    // Where the camera stood when the running shake began (its x and y are restored).
    glm::vec3 _orignalPosition{0.0f};
};

}  // namespace game
