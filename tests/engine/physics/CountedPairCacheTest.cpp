// SPDX-License-Identifier: MIT
// The pair cache's count of each proxy's pairs stays true through pieces joining, moving,
// turning loose and leaving, and cutting the walks over all pairs short changes no pair
// and no pair's place.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/DebrisBroadphase.h"

namespace {

using engine::CountedPairCache;
using engine::DebrisBroadphase;

// Boxes in a collision world over the debris broadphase, moved and swapped at random.
class PairWorld {
public:
    PairWorld(bool skip, bool deferred) {
        broadphase.m_deferedcollide = deferred;
        broadphase.SetSplitDebris(true);
        broadphase.PairCache().SetSkipUnpaired(skip);
    }
    ~PairWorld() {
        for (auto& box : boxes)
            if (box->getBroadphaseHandle()) world.removeCollisionObject(box.get());
    }

    void Add(const btVector3& at, int group, int mask) {
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionShape(&shape);
        box->setUserIndex(static_cast<int>(boxes.size()));
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(at);
        box->setWorldTransform(pose);
        world.addCollisionObject(box.get(), group, mask);
        boxes.push_back(std::move(box));
    }
    void Step() { world.performDiscreteCollisionDetection(); }

    // Each proxy's count against the pairs it is really in. A wrong count would leave
    // pairs behind with a freed proxy, so the play stops at the first one.
    ::testing::AssertionResult CountsTrue() {
        const btBroadphasePairArray& pairs = broadphase.PairCache().getOverlappingPairArray();
        for (auto& box : boxes) {
            const btBroadphaseProxy* proxy = box->getBroadphaseHandle();
            if (!proxy) continue;
            int in = 0;
            for (int i = 0; i < pairs.size(); ++i)
                if (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy) ++in;
            if (CountedPairCache::PairCount(proxy) != in)
                return ::testing::AssertionFailure() << "box " << box->getUserIndex() << " counts "
                                                     << CountedPairCache::PairCount(proxy) << " pairs, is in " << in;
        }
        return ::testing::AssertionSuccess();
    }
    // The pairs as the boxes' numbers, in the cache's order (the order the solver meets them).
    std::vector<std::pair<int, int>> Pairs() {
        std::vector<std::pair<int, int>> out;
        const btBroadphasePairArray& pairs = broadphase.PairCache().getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const int a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserIndex();
            const int b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserIndex();
            out.emplace_back(a, b);
        }
        return out;
    }

    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    DebrisBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
};

constexpr int kStanding = btBroadphaseProxy::StaticFilter;
constexpr int kStandingMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kLoose = btBroadphaseProxy::DefaultFilter;
constexpr int kDebris = btBroadphaseProxy::DebrisFilter;
constexpr int kDebrisMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::DebrisFilter;

// A row of standing bricks with loose pieces and debris flying about them; pieces leave
// (paired or not) and come back, as a level's bricks do. The pairs after each step go to `seen`.
void Play(bool skip, bool deferred, std::vector<std::vector<std::pair<int, int>>>& seen) {
    PairWorld w(skip, deferred);
    for (int i = 0; i < 30; ++i) w.Add(btVector3(static_cast<float>(i), 0, 0), kStanding, kStandingMask);
    for (int i = 0; i < 10; ++i) w.Add(btVector3(static_cast<float>(i) * 3, 0.8f, 0), kLoose, btBroadphaseProxy::AllFilter);
    for (int i = 0; i < 10; ++i) w.Add(btVector3(static_cast<float>(i) * 3 + 1, 0.9f, 0), kDebris, kDebrisMask);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-2.0f, 32.0f), up(-0.5f, 2.5f);
    for (int step = 0; step < 40; ++step) {
        w.Step();
        ASSERT_TRUE(w.CountsTrue()) << "step " << step;
        seen.push_back(w.Pairs());
        // Loose pieces and debris fly somewhere else.
        for (std::size_t i = 30; i < w.boxes.size(); ++i) {
            btCollisionObject& box = *w.boxes[i];
            if (!box.getBroadphaseHandle() || random() % 2 == 0) continue;
            btTransform pose = box.getWorldTransform();
            pose.setOrigin(btVector3(along(random), up(random), 0));
            box.setWorldTransform(pose);
            w.world.updateSingleAabb(&box);
        }
        // A few pieces leave and others come back, whatever pairs they are in.
        for (int k = 0; k < 4; ++k) {
            btCollisionObject& box = *w.boxes[random() % w.boxes.size()];
            if (box.getBroadphaseHandle()) {
                const int group = box.getBroadphaseHandle()->m_collisionFilterGroup;
                const int mask = box.getBroadphaseHandle()->m_collisionFilterMask;
                w.world.removeCollisionObject(&box);
                ASSERT_TRUE(w.CountsTrue()) << "step " << step;
                if (random() % 2 == 0) w.world.addCollisionObject(&box, group, mask);
            }
        }
        ASSERT_TRUE(w.CountsTrue()) << "step " << step;
    }
    // The level leaves at once.
    for (auto& box : w.boxes)
        if (box->getBroadphaseHandle()) w.world.removeCollisionObject(box.get());
    EXPECT_EQ(w.broadphase.PairCache().getNumOverlappingPairs(), 0);
}

// Pairs found as pieces join (Bullet's own way) and at the next search (the game's).
TEST(CountedPairCacheTest, CountsHoldAndShortWalksLeaveThePairsAsTheFullWalks) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "pairs found at the search" : "pairs found on joining");
        std::vector<std::vector<std::pair<int, int>>> walked, skipped;
        Play(false, deferred, walked);
        Play(true, deferred, skipped);
        ASSERT_EQ(skipped.size(), walked.size());
        ASSERT_EQ(skipped.size(), 40u);
        std::size_t withPairs = 0;
        for (std::size_t i = 0; i < skipped.size(); ++i) {
            EXPECT_EQ(skipped[i], walked[i]) << "step " << i;
            if (!skipped[i].empty()) ++withPairs;
        }
        // The play made pairs to count.
        EXPECT_GT(withPairs, skipped.size() / 2);
    }
}

// Room made ahead holds that many real pairs without the list growing, and every pair is
// found again through the hash tables grown with it.
TEST(CountedPairCache, RoomMadeAheadHoldsThePairsAndFindsEachOne) {
    CountedPairCache cache;
    cache.Reserve(300);
    const int room = cache.getOverlappingPairArray().capacity();
    ASSERT_GE(room, 300);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);

    constexpr int kProxies = 26;  // 325 pairs; the first 300 are added
    std::vector<btCollisionObject> objects(kProxies);
    std::vector<btBroadphaseProxy> proxies;
    proxies.reserve(kProxies);
    const btVector3 zero(0, 0, 0);
    for (int i = 0; i < kProxies; ++i) {
        CountedPairCache::Begin(&objects[static_cast<std::size_t>(i)]);
        proxies.emplace_back(zero, zero, &objects[static_cast<std::size_t>(i)], btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
        proxies.back().m_uniqueId = 100 + i;
    }
    std::vector<std::pair<int, int>> added;
    for (int i = 0; i < kProxies; ++i)
        for (int j = i + 1; j < kProxies && added.size() < 300; ++j) {
            cache.addOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)]);
            added.emplace_back(i, j);
        }
    EXPECT_EQ(cache.getNumOverlappingPairs(), 300);
    EXPECT_EQ(cache.getOverlappingPairArray().capacity(), room);
    for (const auto& [i, j] : added)
        EXPECT_NE(cache.findPair(&proxies[static_cast<std::size_t>(j)], &proxies[static_cast<std::size_t>(i)]), nullptr)
            << i << "-" << j;
    EXPECT_EQ(cache.findPair(&proxies[24], &proxies[25]), nullptr);  // never added
    EXPECT_EQ(CountedPairCache::PairCount(&proxies[0]), kProxies - 1);
    for (const auto& [i, j] : added)
        cache.removeOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)], nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
}

}  // namespace
