// SPDX-License-Identifier: MIT
// A physics body on a scene object: kinematic or dynamic, mass, velocities and forces.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyNode;

// How AddForce and friends turn a vector into a change of motion (Δ = the fixed step).
enum class ForceMode {
    Force,           // velocity change F · Δ / mass
    Acceleration,    // velocity change F · Δ, whatever the mass
    Impulse,         // velocity change F / mass
    VelocityChange,  // velocity change F, whatever the mass
};

// A body simulated by the scene's PhysicsWorld. Its shape is made of the colliders on its
// object and below it (down to the next body). A kinematic body follows its transform
// and pushes dynamic bodies; a dynamic body falls, collides and writes its placement
// back to its transform after every physics step.
// Note: the body joins the world when it is enabled on an active object and leaves it
// when disabled or deactivated (its velocities are then cleared and pending forces are
// dropped). A kinematic body joins asleep and wakes when its transform moves; a dynamic
// body joins awake. Settings (mass, kinematic flag, drags) are kept at any time; motion
// (velocities, sleep, forces) only matters while the body is in the world.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // A kinematic body is moved only through its transform (or SetPosition/SetRotation)
    // and ignores forces. Switching may be done any number of times.
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);

    // Debris: a loose piece that, while dynamic, collides with everything except other
    // debris (flying pieces of a burst wall pass through one another). Default off; takes
    // effect when the body next joins the world (as it does when its kind switches).
    bool IsDebris() const { return _debris; }
    void SetDebris(bool debris) { _debris = debris; }

    // Mass in kilograms, greater than 0 (other values are ignored). Default 1.
    float Mass() const { return _mass; }
    void SetMass(float mass);

    // Share of the velocity lost per second to air drag (0 = none, default 0).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // Share of the angular velocity lost per second (default 0.05).
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // Linear velocity in world units per second. Setting a non-zero value wakes the body.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Angular velocity in radians per second about world axes. Setting a non-zero value
    // wakes the body.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // World placement of the body (its transform's, as of the last physics step or
    // change). Setting it teleports the body; the transform follows after the next
    // physics step. A dynamic body is woken.
    // Note: on a body out of the world the value is forgotten when it joins again (it
    // then starts where its transform is).
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // The point the body turns about and where forces without a point act: its origin.
    glm::vec3 WorldCenterOfMass() const { return Position(); }

    // A sleeping body is not simulated until something wakes it (a touch, a force, a
    // velocity, WakeUp). A body out of the world counts as sleeping.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Forces are applied at the next physics step, and only if the body is then in the
    // world and dynamic; calls on a kinematic body or one out of the world do nothing.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Force at a world point: also spins the body about its centre of mass. With
    // VelocityChange the spin is Δω = (point − centre) × force, without inertia.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode = ForceMode::Force);
    // Push away from `center`, acting at the point of this body's colliders closest to
    // it (the centre of mass if `center` is inside or there is no collider), with
    // strength × (1 − distance / radius); nothing beyond `radius` (radius 0: no falloff,
    // no limit). A non-zero `upwardsModifier` moves the point of application that far
    // down (the direction stays), so the push also tips the body over.
    void AddExplosionForce(float strength, const glm::vec3& center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A copy made from a template gets its Bullet body at once (pool copies are made
    // before play, and borrowing one during play then allocates nothing).
    void OnCloned(const CloneMap& map) override;
    // Copies the settings (kinematic and debris flags, mass, drags), never the motion.
    std::unique_ptr<Component> Clone() const override;

protected:
    Rigidbody(const Rigidbody& other);

private:
    friend class PhysicsWorld;
    friend class Collider;

    void EnsureNode();
    void ReleaseNode();
    // Queues a push for the next step; `point` is nullptr for the centre of mass.
    void Push(const glm::vec3& force, const glm::vec3* point, ForceMode mode);

    PhysicsWorld* _world = nullptr;
    BodyNode* _node = nullptr;  // owned by the world; run-time state, never copied
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _debris = false;
};

}  // namespace engine
