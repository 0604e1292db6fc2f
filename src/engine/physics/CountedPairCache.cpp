// SPDX-License-Identifier: MIT
// Pairs counted per proxy as they come and go; the walks over all pairs skipped for a proxy in none.
#include "engine/physics/CountedPairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

namespace {

btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

void CountedPairCache::Begin(void* clientObject) {
    static_cast<btCollisionObject*>(clientObject)->setUserIndex3(0);
}

int CountedPairCache::PairCount(const btBroadphaseProxy* proxy) {
    return ObjectOf(proxy).getUserIndex3();
}

void CountedPairCache::Count(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, int by) {
    btCollisionObject& a = ObjectOf(proxy0);
    btCollisionObject& b = ObjectOf(proxy1);
    a.setUserIndex3(a.getUserIndex3() + by);
    b.setUserIndex3(b.getUserIndex3() + by);
}

// A pair already there, or one the filter refuses, leaves the number of pairs as it was.
btBroadphasePair* CountedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() != before) Count(proxy0, proxy1, 1);
    return pair;
}

void* CountedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() != before) Count(proxy0, proxy1, -1);
    return info;
}

void CountedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (_skip && PairCount(proxy) == 0) return;
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

// The base drops each pair through removeOverlappingPair, which counts it.
void CountedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (_skip && PairCount(proxy) == 0) return;
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace engine
