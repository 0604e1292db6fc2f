// SPDX-License-Identifier: MIT
// The ball's death detector: times hazard contacts and announces the death.
#include "game/ball/PlayerDyingManager.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/FeverManager.h"

namespace game {

void PlayerDyingManager::Wake() {
    if (_playerRenderer) _playerInitialScale = _playerRenderer->GetTransform().LocalScale();
}

bool PlayerDyingManager::IsMovingHazard(const engine::Collider& other) {
    const engine::SceneObject& o = other.Object();
    return o.CompareTag("MovingObstacle") || o.CompareTag("RotatingObstacle");
}

bool PlayerDyingManager::IsHazard(const engine::Collider& other) {
    if (IsMovingHazard(other)) return true;
    const engine::SceneObject& o = other.Object();
    if (!o.CompareTag("Obstacle") || !o.Parent()) return false;
    // A black brick kills only while it stands in its row; once the row physics has
    // knocked it loose it is just debris.
    const engine::Rigidbody* body = o.Parent()->GetComponent<engine::Rigidbody>();
    return body && body->IsKinematic();
}

bool PlayerDyingManager::IsOutOfPlay() const { return _playerControl && !_playerControl->IsEnabled(); }

void PlayerDyingManager::OnTriggerEnter(engine::Collider& other) {
    if (_feverManager->IsFeverOn() || IsOutOfPlay()) return;
    if (IsMovingHazard(other)) {
        _isInDyingState = true;
    } else if (IsHazard(other) && !_isGameOver) {
        _isInDyingState = true;
    }
}

void PlayerDyingManager::OnTriggerStay(engine::Collider& other) {
    // Fever mode is not asked here: a contact that began before fever mode runs on.
    if (_isGameOver || !_isInDyingState) return;
    if (!IsHazard(other)) return;
    if (IsOutOfPlay()) {
        ResetAnyway();
        return;
    }
    // The contact is timed once per physics step however many hazards touch the ball:
    // two at once must not leave half the time to lift the finger.
    const double step = GetTime().FixedTime();
    if (step == _timedStep) return;
    _timedStep = step;
    // The ratio is taken before this step's time is added, so death comes on the first
    // step at which the contact has already outlasted the grace period.
    const float ratio = _elapsedTimeInObstacle / _maxDyingDuration;
    UpdateSafeState(ratio);
    if (ratio > 1.0f) {
        PlayerDeadEvent.Invoke();
        _isGameOver = true;
    } else {
        _elapsedTimeInObstacle += GetTime().DeltaTime();
    }
}

void PlayerDyingManager::OnTriggerExit(engine::Collider& other) {
    if (_isInDyingState && IsHazard(other)) ResetAnyway();
}

void PlayerDyingManager::UpdateSafeState(float ratio) {
    // The swelling grows from a unit ball, whatever the renderer's own scale.
    if (_playerRenderer) _playerRenderer->GetTransform().SetLocalScale(glm::vec3(1.0f + ratio));
    if (_playerViewController) _playerViewController->SetDyingFactor(ratio);
}

void PlayerDyingManager::Reset() {
    if (_isInDyingState) ResetAnyway();
}

void PlayerDyingManager::ResetAnyway() {
    if (_playerRenderer) _playerRenderer->GetTransform().SetLocalScale(_playerInitialScale);
    if (_playerViewController) _playerViewController->SetDyingFactor(0.0f);
    GetTransform().Translate(glm::vec3(0.0f, 0.0f, -0.1f));
    _elapsedTimeInObstacle = 0.0f;
    _isInDyingState = false;
}

void PlayerDyingManager::ResetGameOver() { _isGameOver = false; }

}  // namespace game
