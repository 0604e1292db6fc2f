// SPDX-License-Identifier: MIT
// Gives a pooled brick back by itself once it has fallen off the track or is behind the camera.
#include "game/level/Recycle.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/common/CameraProvider.h"

namespace game {

void Recycle::Wake() {
    _rigidbody = Object().GetComponent<engine::Rigidbody>();
    engine::Camera* camera = CameraProvider::mainCamera(GetScene());
    _cameraTransform = camera ? &camera->GetTransform() : nullptr;
}

void Recycle::OnEnable() {
    // Taken before the borrower places the object.
    _initialPosition = GetTransform().LocalPosition();
    if (_rigidbody) _rigidbody->WakeUp();
}

void Recycle::Tick() {
    const glm::vec3 position = GetTransform().Position();
    const bool fallen = position.y < FallenHeight;
    const bool behindCamera = _cameraTransform && position.z < _cameraTransform->Position().z;
    if (fallen || behindCamera) Object().SetActive(false);
}

void Recycle::OnDisable() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(_initialPosition);
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (_rigidbody) {
        _rigidbody->Sleep();
        _rigidbody->SetVelocity(glm::vec3(0.0f));
        _rigidbody->SetPosition(glm::vec3(0.0f));
        _rigidbody->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Knocked-away bricks were made dynamic; the next borrower expects them standing.
    _bodies.clear();
    Object().GetComponentsInChildren<engine::Rigidbody>(_bodies, true);
    for (engine::Rigidbody* body : _bodies) body->SetKinematic(true);
}

}  // namespace game
