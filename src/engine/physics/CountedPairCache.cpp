// SPDX-License-Identifier: MIT
// Pairs counted per proxy as they come and go; the walks over all pairs skipped for a proxy in none.
#include "engine/physics/CountedPairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <vector>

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

// The list grows, and the hash tables with it, only as pairs are added: so pairs of
// stand-in proxies are added until it holds enough, then dropped again (which keeps the
// room). The cache's own counting is left out: the stand-ins have no collision object.
void CountedPairCache::Reserve(int pairs) {
    if (getOverlappingPairArray().capacity() >= pairs || getNumOverlappingPairs() > 0) return;
    int count = 2;
    while (count * (count - 1) / 2 < pairs) ++count;
    const btVector3 zero(0, 0, 0);
    std::vector<btBroadphaseProxy> proxies;
    proxies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        proxies.emplace_back(zero, zero, nullptr, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        proxies.back().m_uniqueId = i + 1;
    }
    int added = 0;
    for (int i = 0; i < count && added < pairs; ++i)
        for (int j = i + 1; j < count && added < pairs; ++j, ++added)
            btHashedOverlappingPairCache::addOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)]);
    added = 0;
    for (int i = 0; i < count && added < pairs; ++i)
        for (int j = i + 1; j < count && added < pairs; ++j, ++added)
            btHashedOverlappingPairCache::removeOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)], nullptr);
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

// The same pairs in the same order as the base's walk, which goes on to the end.
void CountedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!_skip) {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0, left = PairCount(proxy); left > 0 && i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) continue;
        cleanOverlappingPair(pair, dispatcher);
        --left;
    }
}

// As the base: a pair dropped leaves the last pair in its place, which is looked at next.
void CountedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!_skip) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; PairCount(proxy) > 0 && i < pairs.size();) {
        btBroadphasePair& pair = pairs[i];
        if (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy)
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

}  // namespace engine
