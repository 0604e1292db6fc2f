// SPDX-License-Identifier: MIT
// The scene's physics module: steps the simulation, sends trigger messages, answers queries.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class Collider;
class Rigidbody;

// Runs the physics of one scene. Add it once with
// `scene.AddSystem(std::make_unique<PhysicsWorld>())` before the scene begins; bodies
// and colliders find it with `GetScene().GetSystem<PhysicsWorld>()`.
// Each fixed step: bodies and colliders that joined are added, transforms of kinematic
// bodies and colliders that moved are pushed in, pending forces are applied, the world
// advances by one step, dynamic bodies write their placement back to their transforms,
// and then the trigger messages of that step are sent.
// Two colliders overlap when they interpenetrate; colliders that only touch do not, so
// that the ball grazing a brick of the next lane does not hit it.
// Trigger messages of one step go out in this order: every exit, then every enter, then
// every stay. Enter comes in the step the overlap is first found, stay in each later step
// while it lasts, exit in the step it ends.
// Note: the world must outlive every body and collider (the scene destroys its objects
// before its systems).
class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of `step` scaled seconds, then its trigger messages.
    void FixedStep(float step) override;

    // Acceleration of every dynamic body, world units per second². Default (0, −9.81, 0).
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Every collider in the world (triggers included) that the sphere reaches into, in
    // the order in which the colliders first joined the world.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
    // The same into a caller's list (cleared first), without allocating once it has grown.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results);

    // Every collider in the world (triggers included) whose inside the segment from
    // `from` to `to` passes through, in the order in which the colliders first joined the
    // world; the caller's list is cleared first. For lines of sight.
    void Linecast(const glm::vec3& from, const glm::vec3& to, std::vector<Collider*>& results);

    // Brings the simulation up to date with the scene now: bodies and colliders that
    // joined, moved transforms. Steps and queries do this themselves.
    void SyncTransforms();

    // Whether the world takes its shortcuts (default on): debris never meets debris (see
    // Rigidbody::SetDebris) and is kept in a broadphase tree of its own that is never
    // searched against itself, pair searches for moved pieces wait for the step's own
    // search, and bodies without a solid collider (those that only carry triggers) keep
    // no bounds in the broadphase. Off only to check that the game plays the same
    // without them; set it before any body joins.
    void SetShortcuts(bool on);
    bool Shortcuts() const;

    // Bodies in the world, and those of them awake (for statistics and tests).
    std::size_t BodyCount() const;
    std::size_t AwakeBodyCount() const;
    // Trigger overlaps found by the last step.
    std::size_t TriggerPairCount() const;

private:
    friend class Rigidbody;
    friend class Collider;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
