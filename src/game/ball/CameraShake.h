// SPDX-License-Identifier: MIT
// The camera shake while the camera moves fast.
#pragma once

#include "engine/Component.h"

namespace game {

class CameraFollow;

// Shakes the camera while it moves fast; switched off while a level is being finished.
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

    // Switches the shake on again.
    void Enable();
    // Stops any running shake and switches the shake off.
    void Disable();
};

}  // namespace game
