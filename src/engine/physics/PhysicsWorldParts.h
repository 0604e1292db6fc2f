// SPDX-License-Identifier: MIT
// What the physics world's sources share: collision groups, shapes and poses read from
// the components, the broadphase walks of the queries and the order of trigger pairs.
// Note: included only by the physics world's own sources; nothing outside sees Bullet.
#pragma once

#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::world_parts {

// Collision groups: standing pieces (kinematic or static) never test each other, which
// keeps a level of resting bricks out of the narrow phase entirely.
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
// Loose debris meets everything but other debris: a burst wall's pieces fly through one
// another instead of filling the solver with thousands of contacts.
inline constexpr int kDebrisGroup = btBroadphaseProxy::DebrisFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
inline constexpr int kStandingMask = kAllGroups ^ (kStaticGroup | kKinematicGroup);

// Box edges thinner than this get a thinner collision margin so they keep their size.
inline constexpr btScalar kBoxMargin = btScalar(0.04);
// A world placement closer than this to the body's counts as unchanged.
inline constexpr float kPoseEpsilon = 1e-6f;

inline btTransform PoseOf(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

inline bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - btScalar(1)) <= kPoseEpsilon;
}

inline bool IsIdentity(const btTransform& t) {
    return SamePose(t, btTransform::getIdentity());
}

// World dimensions of a collider: box half extents, or the sphere radius in x.
inline glm::vec3 DimsOf(const Collider& collider) {
    switch (collider.Shape()) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider&>(collider).WorldHalfExtents();
        case ColliderShape::Sphere:
            return glm::vec3(static_cast<const SphereCollider&>(collider).WorldRadius(), 0.0f,
                             0.0f);
    }
    return glm::vec3(0.0f);
}

inline std::unique_ptr<btCollisionShape> MakeShape(ColliderShape kind, const glm::vec3& dims) {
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
inline btTransform ColliderPose(const Collider& collider) {
    return PoseOf(collider.WorldCenter(), collider.GetTransform().Rotation());
}

inline btTransform BodyPose(const Rigidbody& rigidbody) {
    const Transform& t = rigidbody.GetTransform();
    return PoseOf(t.Position(), t.Rotation());
}

inline void* AsUser(ColliderNode* node) {
    return node;
}
inline void* AsUser(BodyNode* node) {
    return node;
}

template <class F>
inline void SendToObject(SceneObject& object, F&& send) {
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

inline bool PairLess(const TriggerPair& x, const TriggerPair& y) {
    if (x.a->id != y.a->id) return x.a->id < y.a->id;
    return x.b->id < y.b->id;
}

inline bool PairLive(const TriggerPair& p) {
    return p.a->epoch == p.epochA && p.b->epoch == p.epochB && p.a->mode != ColliderMode::Out &&
           p.b->mode != ColliderMode::Out;
}

}  // namespace engine::world_parts
