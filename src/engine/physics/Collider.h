// SPDX-License-Identifier: MIT
// Base of the shapes that take part in physics: centre, trigger flag, surface material.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderNode;

// The kinds of collider shapes.
enum class ColliderShape {
    Box,
    Sphere,
};

// A shape on a scene object, placed by its transform (scale included) and its centre.
// A collider belongs to the nearest enabled Rigidbody on its own object or above it; a
// collider without one is static. A trigger does not collide: it reports overlaps to
// the components of its object and of its body's object (OnTriggerEnter / Stay / Exit).
// Note: the collider is in the world while enabled on an active object; disabling or
// deactivating it while it overlaps a trigger sends no exit.
class Collider : public Component {
public:
    ~Collider() override;

    // Which shape this is (BoxCollider or SphereCollider).
    virtual ColliderShape Shape() const = 0;

    // Centre of the shape in the object's local space.
    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // A trigger reports overlaps instead of colliding.
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    // The surface of this collider (copied in).
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body this collider belongs to: the nearest enabled Rigidbody on its object or
    // above it; nullptr if none.
    Rigidbody* AttachedRigidbody() const;

    // The shape's centre in world space.
    glm::vec3 WorldCenter() const;
    // The point of the shape closest to a world point (the point itself if inside).
    virtual glm::vec3 ClosestPoint(const glm::vec3& point) const = 0;
    // Whether the shape and a world-space sphere interpenetrate (merely touching is not
    // enough), or the sphere's centre lies inside the shape.
    bool OverlapsSphere(const glm::vec3& center, float radius) const;

    // Whether the collider is currently part of the physics world.
    bool IsInWorld() const { return _node != nullptr && _inWorld; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A copy made from a template gets its physics state at once (pool copies are made
    // before play, and borrowing one during play then allocates nothing).
    void OnCloned(const CloneMap& map) override;

protected:
    Collider() = default;
    // Copies the settings (centre, trigger flag, material), never the run-time state.
    Collider(const Collider& other);
    // Size or radius changed: the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void EnsureNode();
    void ReleaseNode();

    PhysicsWorld* _world = nullptr;
    ColliderNode* _node = nullptr;  // owned by the world; run-time state, never copied
    glm::vec3 _center{0.0f};
    PhysicsMaterial _material;
    bool _trigger = false;
    bool _inWorld = false;
};

}  // namespace engine
