// SPDX-License-Identifier: MIT
// Rigidbody settings, motion and pushes, forwarded to its Bullet body.
#include "engine/physics/Rigidbody.h"

#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// The copy's _world and _node stay null, so EnsureNode makes it a body of its own and two
// components never release the same node.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _kinematic(other._kinematic),
      _debris(other._debris) {}

// Does nothing if OnDestroy has already released the node, because ReleaseNode nulls the pointer.
// Otherwise it still calls into _world, which must be alive at this point.
Rigidbody::~Rigidbody() {
    ReleaseNode();
}

std::unique_ptr<Component> Rigidbody::Clone() const {
    return std::unique_ptr<Component>(new Rigidbody(*this));
}

// May be called repeatedly: Wake, OnEnable and OnCloned all come here, and whichever runs first
// creates the node. In a scene without a PhysicsWorld both pointers stay null and the next call
// looks again, which is why the other methods test _node before they touch _world.
void Rigidbody::EnsureNode() {
    if (!_world) _world = GetScene().GetSystem<PhysicsWorld>();
    if (_world && !_node) _node = _world->_impl->CreateBody(*this);
}

void Rigidbody::ReleaseNode() {
    if (!_node) return;
    _world->_impl->ReleaseBody(_node);
    _node = nullptr;
}

void Rigidbody::Wake() {
    EnsureNode();
}

void Rigidbody::OnEnable() {
    EnsureNode();
    if (_node) _world->_impl->EnableBody(_node);
}

void Rigidbody::OnDisable() {
    if (_node) _world->_impl->DisableBody(_node);
}

void Rigidbody::OnDestroy() {
    ReleaseNode();
}

void Rigidbody::OnCloned(const CloneMap& /*map*/) {
    EnsureNode();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (!_node) return;
    // Both ways the body starts still: a standing piece has no velocity of its own, and
    // what a kinematic piece seemed to move at is no velocity for a falling one.
    _node->body->setLinearVelocity(btVector3(0, 0, 0));
    _node->body->setAngularVelocity(btVector3(0, 0, 0));
    // Pushes queued while the body was dynamic must not act after the switch. Only the sums are
    // cleared here; `forced` keeps its value, so it still matches the node's entry in the world's
    // list.
    _node->force = _node->torque = _node->impulse = _node->angularImpulse = _node->deltaV =
        _node->deltaW = glm::vec3(0.0f);
    // Its collision filter follows its kind only when it joins the world again.
    if (_node->inWorld || _node->queued) _world->_impl->RequeueBody(_node);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(mass > 0.0f)) return;
    _mass = mass;
    if (_node && _node->inWorld) _world->_impl->RefreshMass(_node);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag < 0.0f ? 0.0f : drag;
    if (_node && _node->inWorld) _world->_impl->RefreshMass(_node);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag < 0.0f ? 0.0f : drag;
    if (_node && _node->inWorld) _world->_impl->RefreshMass(_node);
}

glm::vec3 Rigidbody::Velocity() const {
    return _node ? ToGlm(_node->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!_node) return;
    _node->body->setLinearVelocity(ToBt(velocity));
    // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    if (_node->inWorld && !_kinematic && velocity != glm::vec3(0.0f)) _node->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _node ? ToGlm(_node->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!_node) return;
    _node->body->setAngularVelocity(ToBt(velocity));
    if (_node->inWorld && !_kinematic && velocity != glm::vec3(0.0f)) _node->body->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    // After a teleport the transform lags behind until it follows the body, so the body's own pose
    // is the one to report. A read straight after SetPosition thus does not return the old place.
    if (_node && _node->inWorld && _node->poseFromBody)
        return ToGlm(_node->body->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!_node || !_node->inWorld) return;
    // Starting from the body's current pose changes the origin alone and keeps the rotation.
    btTransform pose = _node->body->getWorldTransform();
    pose.setOrigin(ToBt(position));
    _world->_impl->Teleport(_node, pose);
    // poseFromBody also marks membership in `teleported`, so it is tested before it is set:
    // several moves before the transform catches up add one entry.
    if (!_node->poseFromBody) _world->_impl->teleported.push_back(_node);
    _node->poseFromBody = true;
}

glm::quat Rigidbody::Rotation() const {
    if (_node && _node->inWorld && _node->poseFromBody)
        return ToGlm(_node->body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (!_node || !_node->inWorld) return;
    btTransform pose = _node->body->getWorldTransform();
    pose.setRotation(ToBt(glm::normalize(rotation)));
    _world->_impl->Teleport(_node, pose);
    if (!_node->poseFromBody) _world->_impl->teleported.push_back(_node);
    _node->poseFromBody = true;
}

void Rigidbody::Sleep() {
    if (!_node || !_node->inWorld) return;
    _world->_impl->FlushWakes();  // a wake owed from before must not undo this
    btRigidBody& body = *_node->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Unlike setActivationState, this sets the state whatever the current one is. The velocities
    // are zeroed first so that a later wake does not resume the old motion.
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_node && _node->inWorld) _node->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Wakes still owed are delivered before the state is read, so this const query can itself wake
    // bodies.
    if (_node && _node->inWorld) _world->_impl->FlushWakes();
    return !_node || !_node->inWorld || !_node->body->isActive();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    Push(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode) {
    Push(force, &point, mode);
}

void Rigidbody::Push(const glm::vec3& force, const glm::vec3* point, ForceMode mode) {
    if (!_node || _kinematic || !IsActiveAndEnabled()) return;
    BodyNode& n = *_node;
    // The arm runs from the body's origin; without a point it is zero and every cross product
    // below vanishes. An arm of (1, 0, 0) with a force of (0, 2, 0) gives a torque of (0, 0, 2).
    const glm::vec3 arm = point ? *point - WorldCenterOfMass() : glm::vec3(0.0f);
    switch (mode) {
        case ForceMode::Force:
            n.force += force;
            n.torque += glm::cross(arm, force);
            break;
        case ForceMode::Acceleration:
            // Multiplied by the mass here so it can share the `force` sum: 3 on a body of mass 2
            // is stored as 6.
            n.force += force * _mass;
            n.torque += glm::cross(arm, force * _mass);
            break;
        case ForceMode::Impulse:
            n.impulse += force;
            n.angularImpulse += glm::cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            n.deltaV += force;
            n.deltaW += glm::cross(arm, force);
            break;
    }
    // Pushes add up in the node, so it is listed once however many arrive.
    if (!n.forced) {
        n.forced = true;
        _world->_impl->forced.push_back(&n);
    }
}

void Rigidbody::AddExplosionForce(float strength, const glm::vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // The same test as in Push, made early to spare the collider search.
    if (!_node || _kinematic || !IsActiveAndEnabled()) return;
    // The point of this body's colliders nearest to the blast.
    std::vector<Collider*>& colliders = _world->_impl->gather;
    // `gather` is a scratch list shared through the world, so its contents hold only until its
    // next user clears it.
    colliders.clear();
    Object().GetComponentsInChildren<Collider>(colliders, false);
    glm::vec3 point = WorldCenterOfMass();
    float best = -1.0f;
    bool inside = false;
    for (Collider* c : colliders) {
        // Colliders below this object may belong to another body further down; those do not count
        // towards this one's nearest point.
        if (!c->IsActiveAndEnabled() || c->AttachedRigidbody() != this) continue;
        const glm::vec3 closest = c->ClosestPoint(center);
        const float distance = glm::length(closest - center);
        if (distance == 0.0f) inside = true;
        if (best < 0.0f || distance < best) {
            best = distance;
            point = closest;
        }
    }
    // With the blast inside a collider, the closest point is the blast centre itself and gives no
    // direction, so the body's origin is used instead.
    if (inside || best < 0.0f) point = WorldCenterOfMass();

    const glm::vec3 offset = point - center;
    const float distance = glm::length(offset);
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: strength 10 with radius 4 gives 7.5 at distance 1 and 0 at distance 4.
    const float strengthHere = radius > 0.0f ? strength * (1.0f - distance / radius) : strength;
    // A blast exactly at the chosen point has no direction; zero avoids dividing by zero and makes
    // the push empty.
    const glm::vec3 direction = distance > 0.0f ? offset / distance : glm::vec3(0.0f);
    // Lowering only the point changes the arm and not the direction. With a modifier of 1, a push
    // of (5, 0, 0) through the origin gets the arm (0, -1, 0) and so a spin term of (0, 0, 5).
    const glm::vec3 at =
        upwardsModifier != 0.0f ? point - glm::vec3(0.0f, upwardsModifier, 0.0f) : point;
    Push(direction * strengthHere, &at, mode);
}

}  // namespace engine
