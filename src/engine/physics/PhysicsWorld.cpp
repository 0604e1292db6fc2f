// SPDX-License-Identifier: MIT
// The physics world: Bullet objects in step with the scene, forces, triggers and queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/BlockPool.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Collision groups: standing pieces (kinematic or static) never test each other, which
// keeps a level of resting bricks out of the narrow phase entirely.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
// Loose debris meets everything but other debris: a burst wall's pieces fly through one
// another instead of filling the solver with thousands of contacts.
constexpr int kDebrisGroup = btBroadphaseProxy::DebrisFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
constexpr int kStandingMask = kAllGroups ^ (kStaticGroup | kKinematicGroup);

// Pairs and collision objects the world has room for before play (a level's bricks and
// their loose pieces fit several times over).
constexpr int kReservedPairs = 4096;
constexpr int kReservedObjects = 8192;

// Box edges thinner than this get a thinner collision margin so they keep their size.
constexpr btScalar kBoxMargin = btScalar(0.04);
// A world placement closer than this to the body's counts as unchanged.
constexpr float kPoseEpsilon = 1e-6f;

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

btTransform PoseOf(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - btScalar(1)) <= kPoseEpsilon;
}

bool IsIdentity(const btTransform& t) {
    return SamePose(t, btTransform::getIdentity());
}

// World dimensions of a collider: box half extents, or the sphere radius in x.
glm::vec3 DimsOf(const Collider& collider) {
    switch (collider.Shape()) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider&>(collider).WorldHalfExtents();
        case ColliderShape::Sphere:
            return glm::vec3(static_cast<const SphereCollider&>(collider).WorldRadius(), 0.0f,
                             0.0f);
    }
    return glm::vec3(0.0f);
}

std::unique_ptr<btCollisionShape> MakeShape(ColliderShape kind, const glm::vec3& dims) {
    switch (kind) {
        case ColliderShape::Box: {
            const btVector3 half = ToBt(glm::max(dims, glm::vec3(1e-4f)));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kBoxMargin, half.minAxis() * btScalar(0.5)));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(dims.x, 1e-4f));
    }
    return nullptr;
}

// World pose of a collider's shape: its world centre, its object's world rotation.
btTransform ColliderPose(const Collider& collider) {
    return PoseOf(collider.WorldCenter(), collider.GetTransform().Rotation());
}

btTransform BodyPose(const Rigidbody& rigidbody) {
    const Transform& t = rigidbody.GetTransform();
    return PoseOf(t.Position(), t.Rotation());
}

void* AsUser(ColliderNode* node) {
    return node;
}
void* AsUser(BodyNode* node) {
    return node;
}

template <class F>
void SendToObject(SceneObject& object, F&& send) {
    // Hooks may add components; walk by index and read the size each time.
    for (std::size_t i = 0; i < object.Components().size(); ++i) send(*object.Components()[i]);
}

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Everything whose bounds a ray crosses; Bullet's tree walk wants the ray's inverse
// direction, its signs and its length along the unit direction.
struct RayCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out;
    RayCollector(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>* into) : out(into) {
        btVector3 direction = to - from;
        const btScalar length = direction.length();
        if (length > btScalar(0)) direction /= length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

bool PairLess(const TriggerPair& x, const TriggerPair& y) {
    if (x.a->id != y.a->id) return x.a->id < y.a->id;
    return x.b->id < y.b->id;
}

bool PairLive(const TriggerPair& p) {
    return p.a->epoch == p.epochA && p.b->epoch == p.epochB && p.a->mode != ColliderMode::Out &&
           p.b->mode != ColliderMode::Out;
}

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

// ---- Nodes of colliders ----

ColliderNode* PhysicsWorld::Impl::CreateCollider(Collider& collider) {
    auto* node = new ColliderNode();
    node->collider = &collider;
    node->id = nextId++;
    ReserveEntries();
    return node;
}

void PhysicsWorld::Impl::ReleaseCollider(ColliderNode* node) {
    DisableCollider(node);
    std::erase(pendingColliders, node);
    node->collider = nullptr;
    if (dispatching) {
        graveyard.push_back(node);  // pairs of this step still point at it
        return;
    }
    DropPairsOf(node);
    delete node;
}

void PhysicsWorld::Impl::EnableCollider(ColliderNode* node) {
    if (node->mode != ColliderMode::Out) return;
    node->mode = ColliderMode::Pending;
    if (!node->queued) {
        node->queued = true;
        pendingColliders.push_back(node);
    }
}

void PhysicsWorld::Impl::DisableCollider(ColliderNode* node) {
    if (node->mode == ColliderMode::Out) return;
    Unplace(node);
    node->mode = ColliderMode::Out;
    // Its overlaps end without an exit; coming back gives a new enter.
    ++node->epoch;
    if (!dispatching) DropPairsOf(node);
}

void PhysicsWorld::Impl::RequeueCollider(ColliderNode* node) {
    if (node->mode == ColliderMode::Out || node->mode == ColliderMode::Pending) return;
    Unplace(node);
    node->mode = ColliderMode::Pending;
    if (!node->queued) {
        node->queued = true;
        pendingColliders.push_back(node);
    }
}

void PhysicsWorld::Impl::DropPairsOf(ColliderNode* node) {
    std::erase_if(previous, [node](const TriggerPair& p) { return p.a == node || p.b == node; });
}

void PhysicsWorld::Impl::ListCollider(ColliderNode* node) {
    node->seenVersion = node->collider->GetTransform().Version();
    // A solid on its body's own object moves with the body; the body watches it.
    node->listed = !(node->mode == ColliderMode::Attached &&
                     &node->collider->Object() == &node->body->rigidbody->Object());
    if (!node->listed) return;
    node->listIndex = colliders.size();
    colliders.push_back(node);
}

void PhysicsWorld::Impl::UnlistCollider(ColliderNode* node) {
    if (!node->listed) return;
    node->listed = false;
    ColliderNode* last = colliders.back();
    colliders[node->listIndex] = last;
    last->listIndex = node->listIndex;
    colliders.pop_back();
}

void PhysicsWorld::Impl::RebuildColliderShape(ColliderNode* node) {
    const glm::vec3 dims = DimsOf(*node->collider);
    const int kind = node->collider->Shape() == ColliderShape::Box ? BOX_SHAPE_PROXYTYPE
                                                                   : SPHERE_SHAPE_PROXYTYPE;
    // A brick borrowed again from the pool keeps its shape: no allocation while playing.
    if (node->shape && node->shape->getShapeType() == kind && dims == node->dims) return;
    node->dims = dims;
    node->shape = MakeShape(node->collider->Shape(), node->dims);
}

void PhysicsWorld::Impl::Prepare(ColliderNode* node) {
    RebuildColliderShape(node);
    if (node->collider->IsTrigger() && !node->object) {
        auto ghost = std::make_unique<btGhostObject>();
        ghost->getOverlappingPairs().reserve(128);
        node->object = std::move(ghost);
    }
}

void PhysicsWorld::Impl::ReserveEntries() {
    ++nodeCount;
    if (nodeCount <= reservedEntries) return;
    // Nodes are made when pool copies are, before play. An entry in the broadphase is a
    // proxy and up to two tree nodes; holding that many blocks at once and giving them
    // back leaves them waiting in the pool for bodies joining during play.
    const std::size_t target = std::max<std::size_t>(64, nodeCount * 2);
    std::vector<void*> blocks;
    blocks.reserve(target * 3);
    for (std::size_t i = 0; i < target; ++i) {
        blocks.push_back(btAlignedAlloc(sizeof(btDbvtProxy), 16));
        blocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
        blocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
    }
    for (void* block : blocks) btAlignedFree(block);
    // The lists a node joins in play, sized for every node too.
    for (auto* list : {&bodies, &dynamics, &teleported, &pendingBodies, &forced}) list->reserve(target);
    for (auto* list : {&colliders, &ghosts, &pendingColliders, &graveyard}) list->reserve(target);
    hits.reserve(target);  // a query over the whole level finds every node
    gather.reserve(target);
    reservedEntries = target;
}

void PhysicsWorld::Impl::AddColliderObject(ColliderNode* node) {
    const Collider& c = *node->collider;
    if (node->mode == ColliderMode::Trigger) {
        if (!node->object || node->object->getInternalType() != btCollisionObject::CO_GHOST_OBJECT)
            node->object = std::make_unique<btGhostObject>();
        node->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        if (!node->object || node->object->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
            node->object = std::make_unique<btCollisionObject>();
        node->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        node->object->setFriction(c.Material().Friction());
        node->object->setRestitution(c.Material().Bounciness());
    }
    btCollisionObject& object = *node->object;
    object.setUserPointer(AsUser(node));
    object.setUserIndex(static_cast<int>(ProxyKind::Collider));
    object.setCollisionShape(node->shape.get());
    object.setWorldTransform(ColliderPose(c));
    if (node->mode == ColliderMode::Trigger)
        world.addCollisionObject(&object, kTriggerGroup, kAllGroups);
    else
        world.addCollisionObject(&object, kStaticGroup, kStandingMask);
    // Moved only by us, never by the solver: no per-step bounds update.
    object.forceActivationState(ISLAND_SLEEPING);
    if (node->mode == ColliderMode::Trigger) {
        node->ghostIndex = ghosts.size();
        ghosts.push_back(node);
    }
}

void PhysicsWorld::Impl::RemoveColliderObject(ColliderNode* node) {
    btCollisionObject& object = *node->object;
    btVector3 aabbMin, aabbMax;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
    world.removeCollisionObject(&object);
    if (node->mode == ColliderMode::Trigger) {
        ColliderNode* last = ghosts.back();
        ghosts[node->ghostIndex] = last;
        last->ghostIndex = node->ghostIndex;
        ghosts.pop_back();
    } else {
        WakeAround(aabbMin, aabbMax);
    }
}

void PhysicsWorld::Impl::Place(ColliderNode* node) {
    Collider& c = *node->collider;
    BodyNode* body = ResolveBody(c);
    RebuildColliderShape(node);
    node->body = body;
    if (c.IsTrigger()) {
        node->mode = ColliderMode::Trigger;
        AddColliderObject(node);
        if (body) body->triggers.push_back(node);
        c._inWorld = true;
    } else if (body) {
        node->mode = ColliderMode::Attached;
        const btTransform bodyPose = BodyPose(*body->rigidbody);
        node->local = bodyPose.inverse() * ColliderPose(c);
        body->solids.push_back(node);
        c._inWorld = false;
        RequeueBody(body);  // its shape grows
    } else {
        node->mode = ColliderMode::Static;
        AddColliderObject(node);
        c._inWorld = true;
    }
    ListCollider(node);
}

void PhysicsWorld::Impl::Unplace(ColliderNode* node) {
    switch (node->mode) {
        case ColliderMode::Out:
            return;
        case ColliderMode::Pending:
            // Stays listed in pendingColliders; the mode tells the sync to skip it.
            return;
        case ColliderMode::Static:
            RemoveColliderObject(node);
            break;
        case ColliderMode::Trigger:
            RemoveColliderObject(node);
            if (node->body) std::erase(node->body->triggers, node);
            break;
        case ColliderMode::Attached: {
            BodyNode* body = node->body;
            std::erase(body->solids, node);
            // The body leaves the world for a moment and comes back at the next sync
            // with its new shape; the old one must not point at this collider.
            RequeueBody(body);
            BuildShape(body);
            break;
        }
    }
    UnlistCollider(node);
    node->body = nullptr;
    node->collider->_inWorld = false;
}

void PhysicsWorld::Impl::RefreshColliderMaterial(ColliderNode* node) {
    const PhysicsMaterial& m = node->collider->Material();
    switch (node->mode) {
        case ColliderMode::Out:
        case ColliderMode::Pending:
        case ColliderMode::Trigger:
            return;
        case ColliderMode::Static:
            node->object->setFriction(m.Friction());
            node->object->setRestitution(m.Bounciness());
            return;
        case ColliderMode::Attached:
            RefreshMaterial(node->body);
            return;
    }
}

void PhysicsWorld::Impl::GatherInto(BodyNode* node) {
    // Colliders already in the world below this body that now belong to it: static
    // ones whose body came later, or those of a body further up.
    gather.clear();
    node->rigidbody->Object().GetComponentsInChildren<Collider>(gather, false);
    for (Collider* c : gather) {
        ColliderNode* cn = c->_node;
        if (!cn || cn->mode == ColliderMode::Out || cn->mode == ColliderMode::Pending) continue;
        if (cn->body == node || ResolveBody(*c) != node) continue;
        Unplace(cn);
        Place(cn);
    }
}

// ---- One step ----

void PhysicsWorld::Impl::Sync() {
    // Nothing joined, nothing moved and nothing left awake since the last sync: it would
    // find every piece as it left it (queries in a row sync once).
    if (pendingBodies.empty() && pendingColliders.empty() && !kinematicMayWake &&
        Transform::Changes() == syncedChanges) {
        FlushWakes();  // a piece left on its own
        return;
    }
    ProcessPending();
    PushTransforms();
    ProcessPending();
    syncedChanges = Transform::Changes();
    FlushWakes();
}

void PhysicsWorld::Impl::ProcessPending() {
    // Colliders first, so that a body joining with them gets its whole shape at once.
    for (std::size_t i = 0; i < pendingColliders.size(); ++i) {
        ColliderNode* node = pendingColliders[i];
        node->queued = false;
        if (node->mode != ColliderMode::Pending) continue;
        if (!node->collider->IsActiveAndEnabled()) {
            node->mode = ColliderMode::Out;
            ++node->epoch;
            continue;
        }
        Place(node);
    }
    pendingColliders.clear();
    for (std::size_t i = 0; i < pendingBodies.size(); ++i) {
        BodyNode* node = pendingBodies[i];
        if (!node->queued) continue;
        if (!node->rigidbody->IsActiveAndEnabled() || node->inWorld) {
            node->queued = false;
            continue;
        }
        // Still marked queued while gathering, so that colliders joining it do not
        // list it again.
        GatherInto(node);
        node->queued = false;
        // Rebuild the poses in the body: it may have moved since they were taken.
        const btTransform inverse = BodyPose(*node->rigidbody).inverse();
        for (ColliderNode* c : node->solids) c->local = inverse * ColliderPose(*c->collider);
        BuildShape(node);
        AddBody(node);
    }
    pendingBodies.clear();
}

void PhysicsWorld::Impl::PushTransforms() {
    kinematicMayWake = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyNode* node = bodies[i];
        const Transform& t = *node->transform;
        kinematicMayWake = kinematicMayWake || node->kinematicAwake;
        if (t.Version() == node->seenVersion) {
            // A kinematic piece that stopped goes to sleep at once, so that it no longer
            // keeps the pieces resting on it awake.
            if (node->kinematicAwake && !node->poseFromBody) {
                btRigidBody& body = *node->body;
                node->kinematicAwake = false;
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.forceActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        node->seenVersion = t.Version();
        // A new scale means new shapes.
        bool reshaped = false;
        for (ColliderNode* c : node->solids)
            if (&c->collider->Object() == &node->rigidbody->Object() &&
                DimsOf(*c->collider) != c->dims)
                reshaped = true;
        if (reshaped) {
            RequeueBody(node);
            for (ColliderNode* c : node->solids) RebuildColliderShape(c);
            BuildShape(node);
            --i;  // the list was reordered under us
            continue;
        }
        const btTransform pose = BodyPose(*node->rigidbody);
        if (!SamePose(pose, node->body->getWorldTransform())) Teleport(node, pose);
        node->poseFromBody = false;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderNode* node = colliders[i];
        const Collider& c = *node->collider;
        const Transform& t = c.GetTransform();
        if (t.Version() == node->seenVersion) continue;
        node->seenVersion = t.Version();
        switch (node->mode) {
            case ColliderMode::Out:
            case ColliderMode::Pending:
                break;
            case ColliderMode::Static:
            case ColliderMode::Trigger: {
                if (DimsOf(c) != node->dims) {
                    // Re-adding is the safe way to give Bullet a new shape.
                    RemoveColliderObject(node);
                    RebuildColliderShape(node);
                    AddColliderObject(node);
                    break;
                }
                const btTransform pose = ColliderPose(c);
                btCollisionObject& object = *node->object;
                if (SamePose(pose, object.getWorldTransform())) break;
                btVector3 oldMin, oldMax;
                if (node->mode == ColliderMode::Static)
                    object.getCollisionShape()->getAabb(object.getWorldTransform(), oldMin, oldMax);
                object.setWorldTransform(pose);
                world.updateSingleAabb(&object);
                if (node->mode == ColliderMode::Static) WakeAround(oldMin, oldMax);
                break;
            }
            case ColliderMode::Attached: {
                BodyNode* body = node->body;
                if (&c.Object() == &body->rigidbody->Object()) break;  // moves with the body
                const btTransform local = BodyPose(*body->rigidbody).inverse() * ColliderPose(c);
                if (SamePose(local, node->local) && DimsOf(c) == node->dims) break;
                RequeueBody(body);  // out of the world before its old shape goes
                RebuildColliderShape(node);
                node->local = local;
                BuildShape(body);
                break;
            }
        }
    }
}

void PhysicsWorld::Impl::ApplyForces(float step) {
    for (BodyNode* node : forced) {
        node->forced = false;
        btRigidBody& body = *node->body;
        if (node->inWorld && !node->rigidbody->IsKinematic()) {
            const glm::vec3 linear = node->impulse + node->force * step;
            const glm::vec3 angular = node->angularImpulse + node->torque * step;
            const btVector3 dv = ToBt(linear) * body.getInvMass() + ToBt(node->deltaV);
            const btVector3 dw =
                body.getInvInertiaTensorWorld() * ToBt(angular) + ToBt(node->deltaW);
            body.setLinearVelocity(body.getLinearVelocity() + dv);
            body.setAngularVelocity(body.getAngularVelocity() + dw);
            body.activate(true);
        }
        node->force = node->torque = node->impulse = node->angularImpulse = node->deltaV =
            node->deltaW = glm::vec3(0.0f);
    }
    forced.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    auto write = [this](BodyNode* node) {
        node->poseFromBody = false;
        const btTransform& pose = node->body->getWorldTransform();
        Transform& t = node->rigidbody->GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
        node->seenVersion = t.Version();
        for (ColliderNode* c : node->solids)
            if (&c->collider->Object() == &node->rigidbody->Object()) c->seenVersion = t.Version();
        // Triggers riding on the body follow it before their overlaps are tested.
        for (ColliderNode* c : node->triggers) {
            btCollisionObject& object = *c->object;
            object.setWorldTransform(ColliderPose(*c->collider));
            world.updateSingleAabb(&object);
            c->seenVersion = c->collider->GetTransform().Version();
        }
    };
    for (BodyNode* node : dynamics)
        if (node->body->isActive() || node->poseFromBody) write(node);
    for (BodyNode* node : teleported)
        if (node->inWorld && node->poseFromBody) write(node);
    teleported.clear();
}

const ShapeGeom& PhysicsWorld::Impl::GeomOf(ColliderNode* node) {
    if (node->geomStep != triggerSearches) {
        node->geom = ShapeOverlap::Of(*node->collider);
        node->geomStep = triggerSearches;
    }
    return node->geom;
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    current.clear();
    // Nothing moves during the search: each collider's world shape holds for all of it.
    ++triggerSearches;
    for (ColliderNode* trigger : ghosts) {
        const auto& candidates =
            static_cast<btGhostObject&>(*trigger->object).getOverlappingPairs();
        if (candidates.size() == 0) continue;
        const ShapeGeom& mine = GeomOf(trigger);
        auto consider = [&](ColliderNode* other) {
            if (other == trigger) return;
            if (trigger->body && trigger->body == other->body) return;  // parts of one body
            if (!trigger->body && !other->body) return;                 // nothing moves
            if (other->mode == ColliderMode::Trigger && other->id < trigger->id)
                return;  // found from its side
            if (!ShapeOverlap::Test(mine, GeomOf(other))) return;
            ColliderNode* a = trigger->id < other->id ? trigger : other;
            ColliderNode* b = a == trigger ? other : trigger;
            current.push_back({a, b, a->epoch, b->epoch});
        };
        for (int i = 0; i < candidates.size(); ++i) {
            const btCollisionObject* object = candidates[i];
            switch (static_cast<ProxyKind>(object->getUserIndex())) {
                case ProxyKind::Collider:
                    consider(static_cast<ColliderNode*>(object->getUserPointer()));
                    break;
                case ProxyKind::Body:
                    for (ColliderNode* solid :
                         static_cast<BodyNode*>(object->getUserPointer())->solids)
                        consider(solid);
                    break;
            }
        }
    }
    std::sort(current.begin(), current.end(), PairLess);
}

void PhysicsWorld::Impl::Dispatch() {
    // Diff against the previous step; pairs whose collider left meanwhile are forgotten.
    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (i < previous.size() && !PairLive(previous[i])) {
            ++i;
            continue;
        }
        if (j == current.size() || (i < previous.size() && PairLess(previous[i], current[j]))) {
            exits.push_back(previous[i++]);
        } else if (i == previous.size() || PairLess(current[j], previous[i])) {
            enters.push_back(current[j++]);
        } else {
            stays.push_back(current[j]);
            ++i;
            ++j;
        }
    }
    previous.swap(current);
    current.clear();

    enum class Kind { Enter, Stay, Exit };
    auto deliver = [](const TriggerPair& p, Kind kind) {
        auto half = [&](ColliderNode* self, ColliderNode* other) {
            if (!PairLive(p)) return;  // a message before this one took a collider away
            Collider& otherCollider = *other->collider;
            auto send = [&](Component& c) {
                switch (kind) {
                    case Kind::Enter:
                        c.OnTriggerEnter(otherCollider);
                        break;
                    case Kind::Stay:
                        c.OnTriggerStay(otherCollider);
                        break;
                    case Kind::Exit:
                        c.OnTriggerExit(otherCollider);
                        break;
                }
            };
            SceneObject& own = self->collider->Object();
            SceneObject* bodyObject = self->body ? &self->body->rigidbody->Object() : nullptr;
            SendToObject(own, send);
            if (bodyObject && bodyObject != &own && PairLive(p)) SendToObject(*bodyObject, send);
        };
        half(p.a, p.b);
        half(p.b, p.a);
    };
    dispatching = true;
    for (const TriggerPair& p : exits) deliver(p, Kind::Exit);
    for (const TriggerPair& p : enters) deliver(p, Kind::Enter);
    for (const TriggerPair& p : stays) deliver(p, Kind::Stay);
    dispatching = false;

    std::erase_if(previous, [](const TriggerPair& p) { return !PairLive(p); });
    for (ColliderNode* node : graveyard) delete node;
    graveyard.clear();
}

}  // namespace engine
