// SPDX-License-Identifier: MIT
// The physics world's nodes of colliders: solids and triggers, their shapes and their places.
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

}  // namespace engine
