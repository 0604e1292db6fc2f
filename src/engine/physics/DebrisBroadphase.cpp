// SPDX-License-Identifier: MIT
// The debris tree beside Bullet's two: kept up to date, searched against both each step.
#include "engine/physics/DebrisBroadphase.h"

#include <new>
#include <utility>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

// A found pair of tree leaves into the pair cache, as the broadphase's own search does:
// the older proxy first.
struct PairAdder : btDbvt::ICollide {
    btDbvtBroadphase* broadphase;
    explicit PairAdder(btDbvtBroadphase* owner) : broadphase(owner) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (pa == pb) return;
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        broadphase->m_paircache->addOverlappingPair(pa, pb);
        ++broadphase->m_newpairs;
    }
};

// Leaves a query reaches, handed to the query's callback.
struct AabbReporter : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback;
    explicit AabbReporter(btBroadphaseAabbCallback* to) : callback(to) {}
    void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btDbvtProxy*>(leaf->data)); }
};

}  // namespace

btBroadphaseProxy* DebrisBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                 btDispatcher* dispatcher) {
    if (!_split || collisionFilterGroup != btBroadphaseProxy::DebrisFilter)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kDebrisStage;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = _debris.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    // Its pairs are found by the next step's search.
    return proxy;
}

void DebrisBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!InDebrisTree(proxy)) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    auto* p = static_cast<btDbvtProxy*>(proxy);
    _debris.remove(p->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(p, dispatcher);
    p->~btDbvtProxy();
    btAlignedFree(p);
    m_needcleanup = true;
}

void DebrisBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* dispatcher) {
    if (!InDebrisTree(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* p = static_cast<btDbvtProxy*>(proxy);
    // A loose piece flies on: its leaf's bounds reach a few steps ahead along the last
    // step's move, so a piece in flight is put back into the tree once every few steps
    // instead of at every one. Looser bounds only add pairs with standing pieces, which
    // the narrow phase tells apart; debris makes no pairs with debris at all.
    const btVector3 ahead = (aabbMin - p->m_aabbMin) * kStepsAhead;
    btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const bool moved = _debris.update(p->leaf, bounds, ahead, gDbvtMargin);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (moved) m_needcleanup = true;
}

void DebrisBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                               const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    if (!_debris.m_root) return;
    struct RayReporter : btDbvt::ICollide {
        btBroadphaseRayCallback* callback;
        explicit RayReporter(btBroadphaseRayCallback* to) : callback(to) {}
        void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btDbvtProxy*>(leaf->data)); }
    } report(&rayCallback);
    _debris.rayTestInternal(_debris.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                            rayCallback.m_lambda_max, aabbMin, aabbMax, _stack, report);
}

void DebrisBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    if (!_debris.m_root) return;
    AabbReporter report(&callback);
    _debris.collideTVNoStackAlloc(_debris.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), _stack, report);
}

void DebrisBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (_debris.m_root) {
        _debris.optimizeIncremental(1 + (_debris.m_leaves * m_dupdates) / 100);
        PairAdder add(this);
        for (const btDbvt& other : m_sets)
            if (other.m_root) _debris.collideTTpersistentStack(_debris.m_root, other.m_root, add);
        // Pairs whose loose bounds parted are dropped by the cleanup of Bullet's own pass.
        m_needcleanup = true;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void DebrisBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (!_debris.m_root) return;
    aabbMin.setMin(_debris.m_root->volume.Mins());
    aabbMax.setMax(_debris.m_root->volume.Maxs());
}

void DebrisBroadphase::resetPool(btDispatcher* dispatcher) {
    if (_debris.m_leaves == 0) btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine
