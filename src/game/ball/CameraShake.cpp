// SPDX-License-Identifier: MIT
// The camera shake while the camera moves fast.
#include "game/ball/CameraShake.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/ball/CameraFollow.h"

namespace game {

void CameraShake::Tick() {
    const float velocity = _cameraFollow->GetVelocityZ();
    if (velocity > _velocityTrasholtToStartShaking) {
        if (!_isShaking) {
            _isShaking = true;
            _shakeEnumerator = StartRoutine(Shake(_shakeMagnitude));
        }
        return;
    }
    if (_isShaking) {
        _isShaking = false;
        StopRoutine(_shakeEnumerator);
        _cameraTransform->GetTransform().SetLocalPosition(_orignalPosition);
    }
}

engine::Routine CameraShake::Shake(float magnitude) {
    engine::Transform& camera = _cameraTransform->GetTransform();
    _orignalPosition = camera.LocalPosition();
    while (_isShaking) {
        const float x = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        camera.SetLocalPosition(_orignalPosition + glm::vec3(x, y, 0.0f));
        co_await engine::NextFrame{};
    }
    camera.SetLocalPosition(_orignalPosition);
}

void CameraShake::Enable() { SetEnabled(true); }

void CameraShake::Disable() {
    SetEnabled(false);
    StopAllRoutines();
}

}  // namespace game
