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
            // Set before the routine starts, because Shake loops only while this flag is true. It
            // also keeps later fast frames from starting a second routine.
            _isShaking = true;
            _shakeEnumerator = StartRoutine(Shake(_shakeMagnitude));
        }
        return;
    }
    if (_isShaking) {
        _isShaking = false;
        StopRoutine(_shakeEnumerator);
        // A stopped routine never gets past its wait to its own restoring step, so the sideways
        // position is put back here.
        RestoreSideways(_cameraTransform->GetTransform());
    }
}

// Only x and y are the shake's: z belongs to the follow, which may move this very object.
void CameraShake::RestoreSideways(engine::Transform& camera) const {
    const glm::vec3 now = camera.LocalPosition();
    camera.SetLocalPosition(glm::vec3(_orignalPosition.x, _orignalPosition.y, now.z));
}

engine::Routine CameraShake::Shake(float magnitude) {
    engine::Transform& camera = _cameraTransform->GetTransform();
    _orignalPosition = camera.LocalPosition();
    while (_isShaking) {
        // Each offset is added to the remembered rest position, so shakes do not add up: rest x 1,
        // a draw of 0.5 and magnitude 0.2 give 1.1.
        const float x = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        // Read anew each frame so that the follow's movement along z is kept.
        const float z = camera.LocalPosition().z;
        const float amount = _still ? 0.0f : 1.0f;
        camera.SetLocalPosition(glm::vec3(_orignalPosition.x + x * amount, _orignalPosition.y + y * amount, z));
        co_await engine::NextFrame{};
    }
    RestoreSideways(camera);
}

void CameraShake::Enable() { SetEnabled(true); }

void CameraShake::Disable() {
    SetEnabled(false);
    StopAllRoutines();
}

}  // namespace game
