// SPDX-License-Identifier: MIT
// One step of the physics world: sync, forces, Bullet's step, write-back, triggers and messages.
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

// ---- One step ----

void PhysicsWorld::Impl::Sync() {
    // Nothing joined, nothing moved and nothing left awake since the last sync: it would
    // find every piece as it left it (queries in a row sync once).
    if (pendingBodies.empty() && pendingColliders.empty() && !kinematicMayWake &&
        Transform::Changes() == syncedChanges) {
        FlushWakes();  // a piece left on its own
        return;
    }
    // Two passes are needed. The first places what joined since the last sync, and PushTransforms
    // may then take bodies out and requeue them for a new shape, which the second pass puts back
    // before the step runs.
    ProcessPending();
    PushTransforms();
    ProcessPending();
    syncedChanges = Transform::Changes();
    FlushWakes();
}

// Both lists are walked by index with the size read on each pass, so entries appended during the
// walk are still handled before the clear.
void PhysicsWorld::Impl::ProcessPending() {
    // Colliders first, so that a body joining with them gets its whole shape at once.
    for (std::size_t i = 0; i < pendingColliders.size(); ++i) {
        ColliderNode* node = pendingColliders[i];
        node->queued = false;
        // The mode may have changed since the node was listed; only a collider still waiting is
        // placed.
        if (node->mode != ColliderMode::Pending) continue;
        if (!node->collider->IsActiveAndEnabled()) {
            node->mode = ColliderMode::Out;
            // The new epoch makes trigger pairs recorded under the old one fail PairLive.
            ++node->epoch;
            continue;
        }
        Place(node);
    }
    pendingColliders.clear();
    for (std::size_t i = 0; i < pendingBodies.size(); ++i) {
        BodyNode* node = pendingBodies[i];
        // Clearing the mark makes a listing void without searching the list. A body listed twice
        // is also handled once, since its first entry leaves the mark cleared.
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
        // World pose into body space: with no rotation, a body at x = 10 and a collider at x = 12
        // give a local x of 2.
        for (ColliderNode* c : node->solids) c->local = inverse * ColliderPose(*c->collider);
        BuildShape(node);
        AddBody(node);
    }
    pendingBodies.clear();
}

// Carries outside transform changes into Bullet. Version counters reduce an untouched piece to one
// comparison. Bodies go first, then the listed colliders, whose attached members are measured
// against their body's current pose.
void PhysicsWorld::Impl::PushTransforms() {
    kinematicMayWake = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyNode* node = bodies[i];
        const Transform& t = *node->transform;
        // Read before the branch below clears the mark, so the sync that puts a piece to sleep
        // still leaves kinematicMayWake set and the following sync runs in full as well.
        kinematicMayWake = kinematicMayWake || node->kinematicAwake;
        if (t.Version() == node->seenVersion) {
            // A kinematic piece that stopped goes to sleep at once, so that it no longer
            // keeps the pieces resting on it awake.
            if (node->kinematicAwake && !node->poseFromBody) {
                // A body with poseFromBody set is left out above: its transform has yet to follow
                // it, so an unchanged version does not mean that it stopped.
                btRigidBody& body = *node->body;
                node->kinematicAwake = false;
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                // Bullet derives a kinematic body's velocity from the gap between its
                // interpolation and world transforms. Making them equal keeps the next step from
                // finding leftover motion.
                body.setInterpolationWorldTransform(body.getWorldTransform());
                // The plain setter ignores the request on a body whose deactivation is disabled;
                // the forced one does not.
                body.forceActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        node->seenVersion = t.Version();
        // A new scale means new shapes.
        bool reshaped = false;
        // Only solids on the body's own object are checked here, as they share its transform.
        // Solids on other objects have versions of their own and are handled by the Attached case
        // below.
        for (ColliderNode* c : node->solids)
            if (&c->collider->Object() == &node->rigidbody->Object() &&
                DimsOf(*c->collider) != c->dims)
                reshaped = true;
        if (reshaped) {
            RequeueBody(node);
            for (ColliderNode* c : node->solids) RebuildColliderShape(c);
            BuildShape(node);
            // At index 0 the unsigned value wraps and the loop's increment brings it back to 0, so
            // whichever body now fills this slot is still visited.
            --i;  // the list was reordered under us
            continue;
        }
        const btTransform pose = BodyPose(*node->rigidbody);
        // A version also grows when a transform is written without really moving; the pose test
        // spares such a body a teleport.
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
                // The old bounds must be read before the move, because they tell where pieces may
                // have been resting on this one. A trigger holds nothing up, so it needs none.
                if (node->mode == ColliderMode::Static)
                    object.getCollisionShape()->getAabb(object.getWorldTransform(), oldMin, oldMax);
                object.setWorldTransform(pose);
                // Setting the transform does not move the broadphase entry; without this call
                // overlaps and queries would still use the old bounds.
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

// Turns the pushes gathered since the last step into velocity changes. With mass 2, step 0.02,
// force 100 and impulse 4, the linear sum is 4 + 2 = 6, which gives 3 after the inverse mass; a
// deltaV of 1 is added unscaled, for 4 in total.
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
            // A sleeping body is not integrated, so without waking it the new velocity would have
            // no effect.
            body.activate(true);
        }
        // Cleared even when the body is kinematic or out of the world: such pushes are dropped,
        // not saved for later.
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
        // Records our own write as seen, so that the next PushTransforms does not take it for a
        // move from outside.
        node->seenVersion = t.Version();
        for (ColliderNode* c : node->solids)
            if (&c->collider->Object() == &node->rigidbody->Object()) c->seenVersion = t.Version();
        // Triggers riding on the body follow it before their overlaps are tested.
        for (ColliderNode* c : node->triggers) {
            btCollisionObject& object = *c->object;
            // ColliderPose reads the transform, so this must come after the body's new pose has
            // been written to it.
            object.setWorldTransform(ColliderPose(*c->collider));
            world.updateSingleAabb(&object);
            c->seenVersion = c->collider->GetTransform().Version();
        }
    };
    // Sleeping bodies have not moved and are skipped, unless a teleport left their transform
    // behind.
    for (BodyNode* node : dynamics)
        if (node->body->isActive() || node->poseFromBody) write(node);
    // Catches teleported bodies that are not dynamic. A body written above has poseFromBody
    // cleared already, so it is not written twice.
    for (BodyNode* node : teleported)
        if (node->inWorld && node->poseFromBody) write(node);
    teleported.clear();
}

// The cache is keyed by the search number. That number is raised before the first lookup and a new
// node starts at 0, so a fresh node never passes for cached.
const ShapeGeom& PhysicsWorld::Impl::GeomOf(ColliderNode* node) {
    if (node->geomStep != triggerSearches) {
        node->geom = ShapeOverlap::Of(*node->collider);
        node->geomStep = triggerSearches;
    }
    return node->geom;
}

// Bullet's ghost objects supply candidates whose bounds overlap; the exact shape test then decides
// which become pairs.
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
            // With triggers 3 and 7 overlapping, the search from 7 skips 3 and the search from 3
            // records (3, 7), so the pair appears once.
            if (other->mode == ColliderMode::Trigger && other->id < trigger->id)
                return;  // found from its side
            if (!ShapeOverlap::Test(mine, GeomOf(other))) return;
            // Ordering by id gives the same pair the same form in every step, whichever side found
            // it; the diff in Dispatch relies on this.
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
                    // A body is a single Bullet object for all its solids, so each one is tested
                    // and paired separately.
                    for (ColliderNode* solid :
                         static_cast<BodyNode*>(object->getUserPointer())->solids)
                        consider(solid);
                    break;
            }
        }
    }
    // Dispatch merges this list with the previous one in a single walk, which works only if both
    // are sorted by PairLess.
    std::sort(current.begin(), current.end(), PairLess);
}

void PhysicsWorld::Impl::Dispatch() {
    // Diff against the previous step; pairs whose collider left meanwhile are forgotten.
    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        // A dead pair is dropped without an exit message. If its collider has rejoined and
        // overlaps again, the current pair finds no partner and counts as an enter.
        if (i < previous.size() && !PairLive(previous[i])) {
            ++i;
            continue;
        }
        // Merge of two sorted lists: previous (1,2), (1,5) and current (1,5), (2,3) give exit
        // (1,2), stay (1,5) and enter (2,3).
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
    // This step's pairs become the base of the next diff. Delivery reads the three separate lists,
    // so it does not depend on this one staying unchanged while hooks run.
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
            // A collider on another object than its body reports to both objects. Liveness is
            // tested again because the first round of hooks may have removed either collider.
            if (bodyObject && bodyObject != &own && PairLive(p)) SendToObject(*bodyObject, send);
        };
        half(p.a, p.b);
        half(p.b, p.a);
    };
    dispatching = true;
    // Exits go first, then enters, then stays; a hook that takes a collider out silences the later
    // messages of its pairs.
    for (const TriggerPair& p : exits) deliver(p, Kind::Exit);
    for (const TriggerPair& p : enters) deliver(p, Kind::Enter);
    for (const TriggerPair& p : stays) deliver(p, Kind::Stay);
    dispatching = false;

    // Must run before the deletes below: PairLive reads the nodes, and a pair kept here is read
    // again in the next step.
    std::erase_if(previous, [](const TriggerPair& p) { return !PairLive(p); });
    for (ColliderNode* node : graveyard) delete node;
    graveyard.clear();
}

}  // namespace engine
