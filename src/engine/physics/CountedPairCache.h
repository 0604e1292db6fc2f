// SPDX-License-Identifier: MIT
// Bullet's hashed pair cache, knowing how many pairs each proxy is in.
// Note: included only by the physics module's own sources; nothing outside sees Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Taking a piece out of the world walks the whole pair cache twice for it (once to free
// the contact work of its pairs, once to drop them), however few pairs it has. A level
// taken away at once is hundreds of standing bricks with no pair at all, each walking a
// few hundred pairs of the loose pieces. Here every pair added or dropped is counted on
// both proxies, so a proxy with none skips both walks, and one with pairs stops walking
// once it has met all of them.
// The count lives in the proxy's collision object (its third user index, which nothing
// else uses), set to zero when the broadphase is about to make its proxy.
class CountedPairCache : public btHashedOverlappingPairCache {
public:
    CountedPairCache() = default;
    CountedPairCache(const CountedPairCache&) = delete;
    CountedPairCache& operator=(const CountedPairCache&) = delete;
    ~CountedPairCache() override = default;

    // Whether the walks stop once the proxy's pairs are all met (at once for a proxy with
    // none); the counting goes on either way.
    void SetSkipUnpaired(bool on) { _skip = on; }

    // The collision object whose proxy is about to be made, which may find its first
    // pairs while it is being made: in none yet.
    static void Begin(void* clientObject);
    // How many pairs of this cache the proxy is in.
    static int PairCount(const btBroadphaseProxy* proxy);
    // Grows the pair list and its hash tables now to hold `pairs` pairs, so that the
    // busiest moment of play adds pairs without growing them. Call it on an empty cache,
    // before any ghost callback is set.
    void Reserve(int pairs);

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    static void Count(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, int by);

    bool _skip = false;
};

}  // namespace engine
