// SPDX-License-Identifier: MIT
// The physics world's nodes of bodies: rigidbodies joining, changing and leaving the world.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/BlockPool.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using namespace world_parts;

// ---- Nodes of bodies ----

BodyNode* PhysicsWorld::Impl::CreateBody(Rigidbody& rigidbody) {
    auto* node = new BodyNode();
    node->rigidbody = &rigidbody;
    node->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, node->compound.get());
    node->body = std::make_unique<btRigidBody>(info);
    node->transform = &rigidbody.GetTransform();
    node->body->setUserPointer(AsUser(node));
    node->body->setUserIndex(static_cast<int>(ProxyKind::Body));
    // Room for the usual shapes up front: joining the world during play then allocates nothing.
    node->solids.reserve(2);
    node->triggers.reserve(1);
    ReserveEntries();
    return node;
}

void PhysicsWorld::Impl::ReleaseBody(BodyNode* node) {
    DisableBody(node);
    std::erase(pendingBodies, node);
    std::erase(forced, node);
    std::erase(teleported, node);
    delete node;
}

void PhysicsWorld::Impl::EnableBody(BodyNode* node) {
    if (node->inWorld || node->queued) return;
    node->queued = true;
    pendingBodies.push_back(node);
}

void PhysicsWorld::Impl::DisableBody(BodyNode* node) {
    if (node->queued) {
        node->queued = false;
        std::erase(pendingBodies, node);
    }
    if (node->inWorld) RemoveBody(node);
    // Its colliders look for their place again; those going away with it are taken out
    // by their own disable hooks before the next sync.
    auto release = [&](ColliderNode* c) {
        if (c->mode == ColliderMode::Trigger) RemoveColliderObject(c);
        UnlistCollider(c);
        c->body = nullptr;
        c->mode = ColliderMode::Pending;
        c->collider->_inWorld = false;
        if (!c->queued) {
            c->queued = true;
            pendingColliders.push_back(c);
        }
    };
    for (ColliderNode* c : node->solids) release(c);
    for (ColliderNode* c : node->triggers) release(c);
    node->solids.clear();
    node->triggers.clear();
    BuildShape(node);
    node->body->setLinearVelocity(btVector3(0, 0, 0));
    node->body->setAngularVelocity(btVector3(0, 0, 0));
    node->force = node->torque = node->impulse = node->angularImpulse = node->deltaV =
        node->deltaW = glm::vec3(0.0f);
}

void PhysicsWorld::Impl::RequeueBody(BodyNode* node) {
    if (node->inWorld) RemoveBody(node);
    EnableBody(node);
}

void PhysicsWorld::Impl::BuildShape(BodyNode* node) {
    btRigidBody& body = *node->body;
    btCollisionShape* shape = nullptr;
    if (node->solids.size() == 1 && IsIdentity(node->solids[0]->local)) {
        shape = node->solids[0]->shape.get();
    } else {
        // Refilled in place: the body is out of the world, so Bullet holds no state for
        // the old layout.
        btCompoundShape& compound = *node->compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (ColliderNode* c : node->solids)
            node->compound->addChildShape(c->local, c->shape.get());
        shape = node->compound.get();
    }
    body.setCollisionShape(shape);
    RefreshMass(node);
    RefreshMaterial(node);
}

void PhysicsWorld::Impl::RefreshMass(BodyNode* node) {
    btRigidBody& body = *node->body;
    const Rigidbody& rb = *node->rigidbody;
    if (rb.IsKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (!node->solids.empty())
            body.getCollisionShape()->calculateLocalInertia(rb.Mass(), inertia);
        body.setMassProps(rb.Mass(), inertia);
    }
    body.setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::RefreshMaterial(BodyNode* node) {
    // One surface per body: the first collider with a material of its own, else the
    // default. A piece given a bouncy collider next to a plain one bounces.
    PhysicsMaterial material;
    for (ColliderNode* c : node->solids)
        if (!(c->collider->Material() == PhysicsMaterial())) {
            material = c->collider->Material();
            break;
        }
    node->body->setFriction(material.Friction());
    node->body->setRestitution(material.Bounciness());
}

void PhysicsWorld::Impl::AddBody(BodyNode* node) {
    btRigidBody& body = *node->body;
    const Rigidbody& rb = *node->rigidbody;
    const btTransform pose = BodyPose(rb);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.clearForces();
    node->seenVersion = rb.GetTransform().Version();
    node->poseFromBody = false;
    int group = rb.IsKinematic() ? kKinematicGroup : kDynamicGroup;
    int mask = rb.IsKinematic() ? kStandingMask : kAllGroups;
    const bool debris = !rb.IsKinematic() && rb.IsDebris() && shortcuts;
    if (debris) {
        group = kDebrisGroup;
        mask = kAllGroups ^ kDebrisGroup;
    }
    // A loose piece tumbles for a second or two before it is handed back: spinning at a
    // steady rate instead of precessing is not to be seen, and it spares the solver the
    // gyroscopic term of every piece at every step.
    if (debris)
        body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        body.setFlags(body.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    if (node->solids.empty()) group = mask = 0;  // nothing to touch
    world.addRigidBody(&body, group, mask);
    node->kinematicAwake = false;
    if (rb.IsKinematic()) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        node->dynamicInWorld = true;
        node->dynamicIndex = dynamics.size();
        dynamics.push_back(node);
    }
    node->inWorld = true;
    node->listIndex = bodies.size();
    bodies.push_back(node);
    for (ColliderNode* c : node->solids) c->collider->_inWorld = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyNode* node) {
    btRigidBody& body = *node->body;
    btVector3 aabbMin, aabbMax;
    body.getAabb(aabbMin, aabbMax);
    world.removeRigidBody(&body);
    node->inWorld = false;
    node->poseFromBody = false;
    BodyNode* last = bodies.back();
    bodies[node->listIndex] = last;
    last->listIndex = node->listIndex;
    bodies.pop_back();
    if (node->dynamicInWorld) {
        node->dynamicInWorld = false;
        BodyNode* lastDynamic = dynamics.back();
        dynamics[node->dynamicIndex] = lastDynamic;
        lastDynamic->dynamicIndex = node->dynamicIndex;
        dynamics.pop_back();
    }
    for (ColliderNode* c : node->solids) c->collider->_inWorld = false;
    WakeAround(aabbMin, aabbMax);
}

bool PhysicsWorld::Impl::CarriesOnlyTriggers(const BodyNode* node) const {
    return shortcuts && node->solids.empty() && node->rigidbody->IsKinematic();
}

void PhysicsWorld::Impl::Teleport(BodyNode* node, const btTransform& pose) {
    btRigidBody& body = *node->body;
    if (CarriesOnlyTriggers(node)) {
        // Nothing to push and no bounds to keep: it stays asleep, out of every update.
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        return;
    }
    const bool wasAsleep = !body.isActive();
    body.setWorldTransform(pose);
    // A standing piece moved from rest must not take the jump for a velocity.
    if (wasAsleep || !node->rigidbody->IsKinematic()) body.setInterpolationWorldTransform(pose);
    body.activate(true);
    if (node->rigidbody->IsKinematic()) {
        node->kinematicAwake = true;
        kinematicMayWake = true;
    }
    world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::WakeNeighbours(const btVector3& aabbMin, const btVector3& aabbMax) {
    hits.clear();
    AabbCollector collect;
    collect.out = &hits;
    const btVector3 slack(btScalar(0.05), btScalar(0.05), btScalar(0.05));
    broadphase.aabbTest(aabbMin - slack, aabbMax + slack, collect);
    for (const btCollisionObject* object : hits) {
        if (static_cast<ProxyKind>(object->getUserIndex()) != ProxyKind::Body) continue;
        auto* other = static_cast<BodyNode*>(object->getUserPointer());
        if (!other->rigidbody->IsKinematic() && !other->body->isActive())
            other->body->activate(true);
    }
}

void PhysicsWorld::Impl::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!shortcuts) {
        WakeNeighbours(aabbMin, aabbMax);
        return;
    }
    wakes.push_back({aabbMin, aabbMax});
}

void PhysicsWorld::Impl::FlushWakes() {
    if (wakes.empty()) return;
    // Only a loose piece asleep can be woken; those that left meanwhile come back awake
    // and new ones join awake, so the sleepers found now are the ones found at once.
    const bool anyAsleep = std::any_of(dynamics.begin(), dynamics.end(), [](const BodyNode* n) {
        return !n->rigidbody->IsKinematic() && !n->body->isActive();
    });
    if (anyAsleep)
        for (const WakeBox& box : wakes) WakeNeighbours(box.min, box.max);
    wakes.clear();
}

BodyNode* PhysicsWorld::Impl::ResolveBody(const Collider& collider) const {
    Rigidbody* rb = collider.AttachedRigidbody();
    if (!rb || !rb->_node || !rb->IsActiveAndEnabled()) return nullptr;
    return rb->_node->inWorld || rb->_node->queued ? rb->_node : nullptr;
}

}  // namespace engine
