// SPDX-License-Identifier: MIT
// Inside of the physics module: the Bullet objects behind bodies and colliders.
// Note: included only by the module's own sources; nothing outside sees Bullet.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/DebrisBroadphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyNode;

// Where a collider currently stands.
enum class ColliderMode {
    Out,       // disabled or on an inactive object
    Pending,   // enabled; placed at the next sync
    Static,    // solid without a body: its own static object
    Trigger,   // a ghost object that finds overlaps (with or without a body)
    Attached,  // solid part of a body's shape
};

// What Bullet's user index says a collision object stands for.
enum class ProxyKind : int {
    Collider = 1,
    Body = 2,
};

// The run-time side of a collider.
struct ColliderNode {
    Collider* collider = nullptr;
    std::uint64_t id = 0;     // order of first joining; sorts queries and trigger pairs
    std::uint32_t epoch = 0;  // grows each time the collider leaves the world for good
    ColliderMode mode = ColliderMode::Out;
    BodyNode* body = nullptr;  // owner (Attached, or Trigger on a body)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;       // static object or ghost
    btTransform local = btTransform::getIdentity();  // pose in the body (Attached)
    glm::vec3 dims{0.0f};                            // world half extents, or the world radius in x
    std::uint64_t seenVersion = 0;
    std::size_t listIndex = 0;   // in Impl::colliders
    std::size_t ghostIndex = 0;  // in Impl::ghosts
    bool queued = false;
    bool listed = false;  // in Impl::colliders (a solid on its body's own object is not)
    // Its world shape as the trigger search of step `geomStep` worked it out: a piece
    // near several triggers is worked out once a step.
    ShapeGeom geom;
    std::uint64_t geomStep = 0;
};

// The run-time side of a rigidbody.
struct BodyNode {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    const Transform* transform = nullptr;
    std::vector<ColliderNode*> solids;
    std::vector<ColliderNode*> triggers;
    std::uint64_t seenVersion = 0;
    std::size_t listIndex = 0;     // in Impl::bodies
    std::size_t dynamicIndex = 0;  // in Impl::dynamics
    bool inWorld = false;
    bool dynamicInWorld = false;
    bool kinematicAwake = false;  // a kinematic body moved since it last slept
    bool queued = false;
    bool poseFromBody = false;  // teleported through the body: the transform follows
    bool forced = false;        // listed in Impl::forced
    // Pushes waiting for the next step (world space).
    glm::vec3 force{0.0f}, torque{0.0f}, impulse{0.0f}, angularImpulse{0.0f}, deltaV{0.0f},
        deltaW{0.0f};
};

// Trigger overlap found by one step; a < b by id. The epochs tell a pair that outlived a
// collider's leaving from a new one.
struct TriggerPair {
    ColliderNode* a;
    ColliderNode* b;
    std::uint32_t epochA;
    std::uint32_t epochB;
};

// Bullet's solver with its working lists sized up front for the busiest moment of play,
// so that a burst with more contacts than any before does not grow them mid-frame.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    ReservedSolver() {
        constexpr int kBodies = 2048;
        constexpr int kContacts = 2048;
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(kContacts * 2);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(kContacts * 2);
    }
};

// Bullet's dispatcher with its list of contact manifolds sized up front like the solver's.
class ReservedDispatcher : public btCollisionDispatcher {
public:
    explicit ReservedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(4096);  // the default manifold pool's size
    }
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Lifetime of nodes, called by the components.
    BodyNode* CreateBody(Rigidbody& rigidbody);
    void ReleaseBody(BodyNode* node);
    void EnableBody(BodyNode* node);
    void DisableBody(BodyNode* node);
    // Takes the body out and puts it back at the next sync (kind or shape changed).
    void RequeueBody(BodyNode* node);
    void RefreshMass(BodyNode* node);
    void RefreshMaterial(BodyNode* node);
    void Teleport(BodyNode* node, const btTransform& pose);
    // A kinematic body without solids only carries triggers: it never touches anything,
    // so with the shortcuts on its broadphase entry is never moved.
    bool CarriesOnlyTriggers(const BodyNode* node) const;

    ColliderNode* CreateCollider(Collider& collider);
    void ReleaseCollider(ColliderNode* node);
    void EnableCollider(ColliderNode* node);
    void DisableCollider(ColliderNode* node);
    // Places the collider again at the next sync (trigger flag changed).
    void RequeueCollider(ColliderNode* node);
    void RefreshColliderMaterial(ColliderNode* node);
    // Makes the Bullet objects the collider will most likely need, ahead of its joining.
    void Prepare(ColliderNode* node);

    // The step and its parts.
    void Sync();
    void ProcessPending();
    void PushTransforms();
    void ApplyForces(float step);
    void WriteBack();
    void FindTriggerPairs();
    // The colliders of the query's hits whose world shape passes `inside`, sorted.
    template <class Inside>
    void KeepColliders(Inside inside, std::vector<Collider*>& results) const;
    // The collider's world shape, worked out once per trigger search.
    const ShapeGeom& GeomOf(ColliderNode* node);
    void Dispatch();

    // Helpers.
    void Place(ColliderNode* node);
    void Unplace(ColliderNode* node);
    void GatherInto(BodyNode* node);
    void BuildShape(BodyNode* node);
    void AddBody(BodyNode* node);
    void RemoveBody(BodyNode* node);
    void AddColliderObject(ColliderNode* node);
    void RemoveColliderObject(ColliderNode* node);
    void RebuildColliderShape(ColliderNode* node);
    void ListCollider(ColliderNode* node);
    void UnlistCollider(ColliderNode* node);
    void WakeNeighbours(const btVector3& aabbMin, const btVector3& aabbMax);
    // Whatever rests where a solid left must fall. With the shortcuts on, the places
    // are kept until the next sync (or until someone asks about sleep) and woken
    // together: a whole level leaving at once asks nothing of the others being taken
    // out with it, and nothing at all when no loose piece is asleep.
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
    void FlushWakes();
    void DropPairsOf(ColliderNode* node);
    BodyNode* ResolveBody(const Collider& collider) const;
    // Counts a new body or collider node and, past what is reserved, grows the memory
    // pool by broadphase entries for twice as many.
    void ReserveEntries();

    btDefaultCollisionConfiguration config;
    ReservedDispatcher dispatcher{&config};
    DebrisBroadphase broadphase;
    ReservedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostPairs;

    std::vector<BodyNode*> bodies;         // in the world
    std::vector<BodyNode*> dynamics;       // the dynamic ones of them
    std::vector<BodyNode*> teleported;     // moved through SetPosition / SetRotation
    std::vector<ColliderNode*> colliders;  // in the world (static, trigger, attached)
    std::vector<ColliderNode*> ghosts;     // triggers in the world
    std::vector<BodyNode*> pendingBodies;
    std::vector<ColliderNode*> pendingColliders;
    std::vector<BodyNode*> forced;
    std::vector<TriggerPair> previous;
    std::vector<TriggerPair> current;
    std::vector<TriggerPair> exits;
    std::vector<TriggerPair> enters;
    std::vector<TriggerPair> stays;
    std::vector<ColliderNode*> graveyard;  // freed after the messages of a step
    std::vector<Collider*> gather;
    std::vector<const btCollisionObject*> hits;
    struct WakeBox {
        btVector3 min, max;
    };
    std::vector<WakeBox> wakes;  // places left since the last sync, not yet woken around
    std::uint64_t nextId = 1;
    std::uint64_t triggerSearches = 0;
    // What the last sync saw: transform changes then, and whether a standing piece it
    // left awake may need putting to sleep by the next one.
    std::uint64_t syncedChanges = 0;
    bool kinematicMayWake = true;
    bool dispatching = false;
    bool shortcuts = true;
    std::size_t nodeCount = 0;
    std::size_t reservedEntries = 0;
};

// Conversions between GLM and Bullet.
inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
