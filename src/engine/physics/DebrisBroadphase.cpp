// SPDX-License-Identifier: MIT
// The debris tree beside Bullet's two: kept up to date, searched against both each step.
#include "engine/physics/DebrisBroadphase.h"

#include <new>
#include <utility>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

// A found pair into the pair cache, as the broadphase's own search does: the older
// proxy first.
void AddPair(btDbvtBroadphase& broadphase, btDbvtProxy* pa, btDbvtProxy* pb) {
    if (pa == pb) return;
    if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
    broadphase.m_paircache->addOverlappingPair(pa, pb);
    ++broadphase.m_newpairs;
}

// Pairs of leaves of two trees.
struct PairAdder : btDbvt::ICollide {
    btDbvtBroadphase* broadphase;
    explicit PairAdder(btDbvtBroadphase* owner) : broadphase(owner) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        AddPair(*broadphase, static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    }
};

// Pairs of one proxy with the leaves of a tree.
struct ProxyPairAdder : btDbvt::ICollide {
    btDbvtBroadphase* broadphase;
    btDbvtProxy* proxy;
    ProxyPairAdder(btDbvtBroadphase* owner, btDbvtProxy* of) : broadphase(owner), proxy(of) {}
    void Process(const btDbvtNode* leaf) override {
        AddPair(*broadphase, proxy, static_cast<btDbvtProxy*>(leaf->data));
    }
};

// Leaves a query reaches, handed to the query's callback (a ray's callback is one too).
struct LeafReporter : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback;
    explicit LeafReporter(btBroadphaseAabbCallback* to) : callback(to) {}
    void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btDbvtProxy*>(leaf->data)); }
};

}  // namespace

// Bullet's broadphase frees a pair cache it was handed only when told to.
DebrisBroadphase::DebrisBroadphase()
    : btDbvtBroadphase(new (btAlignedAlloc(sizeof(CountedPairCache), 16)) CountedPairCache()) {
    m_releasepaircache = true;
    _changed.reserve(4096);
}

btBroadphaseProxy* DebrisBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                 btDispatcher* dispatcher) {
    CountedPairCache::Begin(userPtr);
    if (!_split || collisionFilterGroup != btBroadphaseProxy::DebrisFilter)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kDebrisStage;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = _debris.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    // Its pairs are found by the next step's search.
    MarkChanged(proxy);
    return proxy;
}

void DebrisBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!InDebrisTree(proxy)) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (p->stage == kChangedStage) std::erase(_changed, p);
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
    if (moved) {
        m_needcleanup = true;
        MarkChanged(p);
    }
}

void DebrisBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                               const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    if (!_debris.m_root) return;
    LeafReporter report(&rayCallback);
    _debris.rayTestInternal(_debris.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                            rayCallback.m_lambda_max, aabbMin, aabbMax, _stack, report);
}

void DebrisBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    if (!_debris.m_root) return;
    LeafReporter report(&callback);
    _debris.collideTVNoStackAlloc(_debris.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), _stack, report);
}

void DebrisBroadphase::MarkChanged(btDbvtProxy* proxy) {
    if (proxy->stage == kChangedStage) return;
    proxy->stage = kChangedStage;
    _changed.push_back(proxy);
}

void DebrisBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (_debris.m_root) {
        _debris.optimizeIncremental(1 + (_debris.m_leaves * m_dupdates) / 100);
        // A pair of leaves that both kept their bounds since the last search was found
        // then and is still in the cache (the cleanup drops only pairs whose bounds
        // parted). So new pairs need a debris leaf whose bounds changed, or a leaf of the
        // moving set (Bullet's fixed set only takes leaves in that stopped, and shrinks
        // them, which makes no new overlap).
        const btDbvt& fixed = m_sets[FIXED_SET];
        for (btDbvtProxy* proxy : _changed) {
            proxy->stage = kDebrisStage;
            ProxyPairAdder add(this, proxy);
            if (fixed.m_root) fixed.collideTVNoStackAlloc(fixed.m_root, proxy->leaf->volume, _stack, add);
        }
        _changed.clear();
        // The moving set is small: all of it against all the debris.
        PairAdder add(this);
        if (m_sets[DYNAMIC_SET].m_root)
            _debris.collideTTpersistentStack(_debris.m_root, m_sets[DYNAMIC_SET].m_root, add);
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
