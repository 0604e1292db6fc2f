// SPDX-License-Identifier: MIT
// Collider settings and their way into and out of the physics world.
#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

// A collider holds its own settings and mirrors them into a node of the physics world. The node is
// made on the first enable or after cloning, switched on and off by the enable hooks, and released
// on destruction; setters pass changes on only while it exists. A copy takes the settings but not
// the source's node, so two colliders never share one.
Collider::Collider(const Collider& other)
    : Component(other),
      _center(other._center),
      _material(other._material),
      _trigger(other._trigger) {}

Collider::~Collider() {
    // Does nothing if OnDestroy has already released the node.
    ReleaseNode();
}

void Collider::EnsureNode() {
    // Without a physics world both pointers stay null, and the next call looks again.
    if (!_world) _world = GetScene().GetSystem<PhysicsWorld>();
    if (_world && !_node) _node = _world->_impl->CreateCollider(*this);
}

void Collider::ReleaseNode() {
    if (!_node) return;
    _world->_impl->ReleaseCollider(_node);
    _node = nullptr;
    _inWorld = false;
}

void Collider::OnEnable() {
    EnsureNode();
    if (_node) _world->_impl->EnableCollider(_node);
}

void Collider::OnDisable() {
    // The node is kept, so enabling again reuses it.
    if (_node) _world->_impl->DisableCollider(_node);
}

void Collider::OnDestroy() {
    ReleaseNode();
}

void Collider::OnCloned(const CloneMap& /*map*/) {
    EnsureNode();
    // Readies the node ahead of OnEnable, which then finds it in place.
    if (_node) _world->_impl->Prepare(_node);
}

void Collider::SetCenter(const glm::vec3& center) {
    if (_center == center) return;
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    if (_node) _world->_impl->RefreshColliderMaterial(_node);
}

void Collider::ShapeChanged() {
    if (_node) _world->_impl->RequeueCollider(_node);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        // A disabled body doesn't end the search; a parent's enabled one can still be returned.
        if (rb && rb->IsEnabled()) return rb;
    }
    return nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

bool Collider::OverlapsSphere(const glm::vec3& center, float radius) const {
    return ShapeOverlap::TestSphere(ShapeOverlap::Of(*this), center, radius);
}

}  // namespace engine
