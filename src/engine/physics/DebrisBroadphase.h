// SPDX-License-Identifier: MIT
// Bullet's tree broadphase with loose debris kept in a tree of its own.
// Note: included only by the physics module's own sources; nothing outside sees Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

#include "engine/physics/CountedPairCache.h"

namespace engine {

// Debris never meets debris, so a burst wall's pieces flying close together make no
// pairs; in one shared tree the pair search still walks every piece against every other
// near it only to drop the pair. Here, once splitting is on, a proxy that joins in the
// debris group goes into a third tree that is searched against the other two and never
// against itself; and against the fixed set only for the debris whose bounds changed.
// Its pair cache counts each proxy's pairs (see CountedPairCache). Everything else is
// Bullet's broadphase as it is.
class DebrisBroadphase : public btDbvtBroadphase {
public:
    DebrisBroadphase();
    DebrisBroadphase(const DebrisBroadphase&) = delete;
    DebrisBroadphase& operator=(const DebrisBroadphase&) = delete;
    ~DebrisBroadphase() override = default;

    // Whether debris joining from now on goes into its own tree (those already in keep
    // their place, so it may change at any time).
    void SetSplitDebris(bool on) { _split = on; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    CountedPairCache& PairCache() { return *static_cast<CountedPairCache*>(m_paircache); }

    // Proxies in the debris tree (for tests).
    int DebrisCount() const { return _debris.m_leaves; }

private:
    // The stage mark of a proxy in the debris tree; Bullet's own stages are 0..STAGECOUNT.
    static constexpr int kDebrisStage = STAGECOUNT + 1;
    // The same for one whose bounds changed since the last pair search.
    static constexpr int kChangedStage = STAGECOUNT + 2;
    // How many steps ahead a moving piece's loose bounds reach.
    static constexpr btScalar kStepsAhead = 4;
    static bool InDebrisTree(const btBroadphaseProxy* proxy) {
        const int stage = static_cast<const btDbvtProxy*>(proxy)->stage;
        return stage == kDebrisStage || stage == kChangedStage;
    }
    void MarkChanged(btDbvtProxy* proxy);

    btDbvt _debris;
    btNodeStack _stack;  // the queries' walk, kept so that a query allocates nothing
    std::vector<btDbvtProxy*> _changed;  // debris whose bounds changed since the last search
    bool _split = false;
};

}  // namespace engine
