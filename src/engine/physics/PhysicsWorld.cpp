// SPDX-License-Identifier: MIT
// The physics world: Bullet objects in step with the scene, forces, triggers and queries.
// Its parts, one file each in this folder:
//   PhysicsWorld.cpp           the world: Bullet's memory, set-up, settings, queries
//   PhysicsWorldBodies.cpp     nodes of bodies: rigidbodies joining, changing and leaving
//   PhysicsWorldColliders.cpp  nodes of colliders: solids and triggers, their shapes and places
//   PhysicsWorldStep.cpp       one step: sync, forces, write-back, triggers and messages
//   PhysicsWorldParts.h        what they share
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

namespace {

// Pairs and collision objects the world has room for before play (a level's bricks and
// their loose pieces fit several times over).
constexpr int kReservedPairs = 4096;
constexpr int kReservedObjects = 8192;

// Contacts average both surfaces, so a bouncy ball bounces off a dull floor.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Triggers never reach the narrow phase: their overlaps are found exactly after the step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
        b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's memory comes from the engine's block pool: a piece joining the world again
// (a brick knocked loose) reuses the broadphase entries that the last one left behind.
void* BulletAllocate(std::size_t size) {
    return BlockPool::Shared().AllocateTagged(size);
}
void BulletFree(void* block) {
    BlockPool::Shared().FreeTagged(block);
}
bool UsePooledBulletMemory() {
    // Once, before Bullet's first allocation: a block must go back where it came from.
    static const bool installed = [] {
        btAlignedAllocSetCustom(BulletAllocate, BulletFree);
        return true;
    }();
    return installed;
}
// At start-up, ahead of any Bullet object the program makes.
[[maybe_unused]] const bool kPooledAtStart = UsePooledBulletMemory();

}  // namespace

// ---- The world ----

PhysicsWorld::Impl::Impl() {
    dispatcher.setNearCallback(NearCallback);
    // Sized for the busiest moment of play, as the solver's lists are: a burst with more
    // pairs and contacts than any before grows nothing mid-frame.
    broadphase.PairCache().Reserve(kReservedPairs);
    world.getSimulationIslandManager()->getUnionFind().allocate(kReservedObjects);
    // Bullet's own working lists that cannot be sized from outside (the islands' lists of
    // contacts and bodies) and the pieces each new contact pair makes (its child
    // algorithms and contact lists) draw on blocks kept waiting in the pool.
    for (std::size_t size = 16; size <= 256; size += 16) BlockPool::Shared().Keep(size, 256);
    for (std::size_t size = 512; size <= 64 * 1024; size *= 2) BlockPool::Shared().Keep(size, 4);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    world.setForceUpdateAllAabbs(false);
    broadphase.m_deferedcollide = shortcuts;
    broadphase.SetSplitDebris(shortcuts);
    broadphase.PairCache().SetSkipUnpaired(shortcuts);
    for (auto* pairs : {&previous, &current, &exits, &enters, &stays}) pairs->reserve(256);
    wakes.reserve(2048);  // more than a level's bricks: a level leaving grows nothing
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    gCalculateCombinedFrictionCallback = AverageFriction;
}

PhysicsWorld::Impl::~Impl() {
    // Bodies and colliders have let go of their nodes by now; empty the world before
    // the ghost callback it points at goes away.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    for (ColliderNode* node : graveyard) delete node;
}

PhysicsWorld::PhysicsWorld() : _impl((UsePooledBulletMemory(), std::make_unique<Impl>())) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(_impl->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->world.setGravity(ToBt(gravity));
    for (BodyNode* node : _impl->bodies)
        if (!node->rigidbody->IsKinematic()) {
            node->body->setGravity(ToBt(gravity));
            node->body->activate(true);
        }
}

void PhysicsWorld::SyncTransforms() {
    _impl->Sync();
}

void PhysicsWorld::SetShortcuts(bool on) {
    _impl->FlushWakes();
    _impl->shortcuts = on;
    _impl->broadphase.m_deferedcollide = on;
    _impl->broadphase.SetSplitDebris(on);
    _impl->broadphase.PairCache().SetSkipUnpaired(on);
}

bool PhysicsWorld::Shortcuts() const {
    return _impl->shortcuts;
}

std::size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.size();
}

std::size_t PhysicsWorld::AwakeBodyCount() const {
    _impl->FlushWakes();
    return static_cast<std::size_t>(
        std::count_if(_impl->bodies.begin(), _impl->bodies.end(),
                      [](const BodyNode* n) { return n->body->isActive(); }));
}

std::size_t PhysicsWorld::TriggerPairCount() const {
    return _impl->previous.size();
}

void PhysicsWorld::FixedStep(float step) {
    if (step <= 0.0f) return;
    Impl& w = *_impl;
    w.Sync();
    w.ApplyForces(step);
    w.world.stepSimulation(step, 0);
    w.WriteBack();
    w.FindTriggerPairs();
    w.Dispatch();
}

// Of the colliders the query hit (every solid of a body it hit), those whose world shape
// passes `inside`, into `results` in the order in which they joined the world.
template <class Inside>
void PhysicsWorld::Impl::KeepColliders(Inside inside, std::vector<Collider*>& results) const {
    auto consider = [&](ColliderNode* node) {
        if (inside(ShapeOverlap::Of(*node->collider))) results.push_back(node->collider);
    };
    for (const btCollisionObject* object : hits) {
        switch (static_cast<ProxyKind>(object->getUserIndex())) {
            case ProxyKind::Collider:
                consider(static_cast<ColliderNode*>(object->getUserPointer()));
                break;
            case ProxyKind::Body:
                for (ColliderNode* solid : static_cast<BodyNode*>(object->getUserPointer())->solids) consider(solid);
                break;
        }
    }
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->_node->id < b->_node->id; });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results);
    return results;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                 std::vector<Collider*>& results) {
    results.clear();
    if (radius < 0.0f) return;
    Impl& w = *_impl;
    w.Sync();
    w.hits.clear();
    AabbCollector collect;
    collect.out = &w.hits;
    const btVector3 extent(radius, radius, radius);
    w.broadphase.aabbTest(ToBt(center) - extent, ToBt(center) + extent, collect);

    w.KeepColliders([&](const ShapeGeom& shape) { return ShapeOverlap::TestSphere(shape, center, radius); }, results);
}

void PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, std::vector<Collider*>& results) {
    results.clear();
    Impl& w = *_impl;
    w.Sync();
    w.hits.clear();
    RayCollector collect(ToBt(from), ToBt(to), &w.hits);
    w.broadphase.rayTest(ToBt(from), ToBt(to), collect);

    w.KeepColliders([&](const ShapeGeom& shape) { return ShapeOverlap::TestSegment(shape, from, to); }, results);
}

}  // namespace engine
