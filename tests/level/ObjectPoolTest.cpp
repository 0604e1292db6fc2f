// SPDX-License-Identifier: MIT
// Borrowing copies from the pool, giving them back by deactivation, and expansion.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/ObjectPool.h"
#include "support/SceneFixture.h"

namespace {

using game::ObjectPool;
using game::PoolableItemDescription;

// Counts how often its copies wake, to show that copies are made once.
class WakeCounter : public engine::Component {
public:
    explicit WakeCounter(int* wakes) : _wakes(wakes) {}
    WakeCounter(const WakeCounter&) = default;
    void Wake() override { ++*_wakes; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

private:
    int* _wakes;
};

class ObjectPoolTest : public testing_support::SceneFixture {
protected:
    // An inactive template tree with a tag and one child.
    engine::SceneObject& Template(const std::string& tag, glm::vec3 position = glm::vec3(0.0f)) {
        engine::SceneObject& t = scene.CreateObject(tag + " template");
        t.SetTag(tag);
        t.GetTransform().SetLocalPosition(position);
        scene.CreateObject("piece", &t).SetTag("Wall");
        t.SetActive(false);
        return t;
    }

    ObjectPool& Pool(std::vector<PoolableItemDescription> descriptions) {
        ObjectPool& pool = scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool._descriptions = std::move(descriptions);
        Begin();
        return pool;
    }
};

TEST_F(ObjectPoolTest, WakingMakesInactiveNamedCopiesAtTheRootWhereTheTemplateIs) {
    engine::SceneObject& holder = scene.CreateObject("templates");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    engine::SceneObject& obstacle = Template("Obstacle", {1, 2, 3});
    obstacle.SetParent(&holder, false);
    engine::SceneObject& arrow = Template("Arrow");
    ObjectPool& pool = Pool({{2, &obstacle, false}, {1, &arrow, true}});

    const auto& copies = pool.Copies("Obstacle");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Name(), "Obstacle 1");
    EXPECT_EQ(copies[1]->Name(), "Obstacle 2");
    for (engine::SceneObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), nullptr);
        EXPECT_EQ(copy->Tag(), "Obstacle");
        EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(11, 2, 3));
        ASSERT_EQ(copy->Children().size(), 1u);  // the whole tree is copied
        EXPECT_EQ(copy->Children()[0]->Tag(), "Wall");
    }
    ASSERT_EQ(pool.Copies("Arrow").size(), 1u);
    EXPECT_EQ(pool.Copies("Arrow")[0]->Name(), "Arrow 1");
    EXPECT_FALSE(obstacle.ActiveSelf());  // the template is left alone
}

TEST_F(ObjectPoolTest, GetHandsOutTheOldestFreeCopyAndTakesBackDeactivatedOnes) {
    engine::SceneObject& obstacle = Template("Obstacle");
    ObjectPool& pool = Pool({{3, &obstacle, false}});
    const auto& copies = pool.Copies("Obstacle");

    engine::SceneObject* a = pool.Get("Obstacle");
    engine::SceneObject* b = pool.Get("Obstacle");
    EXPECT_EQ(a, copies[0]);
    EXPECT_EQ(b, copies[1]);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveInHierarchy());

    a->SetActive(false);  // given back
    EXPECT_EQ(pool.Get("Obstacle"), copies[0]);
    EXPECT_EQ(pool.Get("Obstacle"), copies[2]);
    // Every copy is in use and the entry may not grow.
    EXPECT_EQ(pool.Get("Obstacle"), nullptr);
    EXPECT_EQ(copies.size(), 3u);
}

TEST_F(ObjectPoolTest, AnEntryThatMayExpandGrowsByOneNamedCopyWhenAllAreInUse) {
    int wakes = 0;
    engine::SceneObject& obstacle = Template("Obstacle");
    obstacle.AddComponent<WakeCounter>(&wakes);
    ObjectPool& pool = Pool({{1, &obstacle, true}});
    EXPECT_EQ(wakes, 0);  // inactive copies have not woken yet

    engine::SceneObject* first = pool.Get("Obstacle");
    engine::SceneObject* second = pool.Get("Obstacle");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, pool.Copies("Obstacle")[0]);
    EXPECT_EQ(second->Name(), "Obstacle 2");
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(pool.Copies("Obstacle").size(), 2u);
    EXPECT_EQ(wakes, 2);

    // Given back and borrowed again: the same copies, no new ones, no new wake.
    first->SetActive(false);
    second->SetActive(false);
    EXPECT_EQ(pool.Get("Obstacle"), first);
    EXPECT_EQ(pool.Get("Obstacle"), second);
    EXPECT_EQ(pool.Copies("Obstacle").size(), 2u);
    EXPECT_EQ(wakes, 2);
}

// However copies come back (deactivated themselves, under a parent that goes inactive or
// is moved, with a parent that comes back on), Get hands out the oldest copy that is not
// active in the hierarchy, as a look at every copy in creation order would.
TEST_F(ObjectPoolTest, GetAlwaysFindsTheOldestFreeCopyWhoeverGaveItBack) {
    engine::SceneObject& brick = Template("Brick");
    ObjectPool& pool = Pool({{40, &brick, true}});
    const auto& copies = pool.Copies("Brick");
    std::vector<engine::SceneObject*> walls;
    for (int i = 0; i < 4; ++i) walls.push_back(&scene.CreateObject("wall " + std::to_string(i)));
    auto oldestFree = [&]() -> engine::SceneObject* {
        for (engine::SceneObject* copy : copies)
            if (!copy->ActiveInHierarchy()) return copy;
        return nullptr;
    };
    std::mt19937 random(7);
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int step = 0; step < 600; ++step) {
        engine::SceneObject& copy = *copies[pick(copies.size())];
        engine::SceneObject& wall = *walls[pick(walls.size())];
        switch (pick(6)) {
            case 0:
            case 1: {
                engine::SceneObject* expected = oldestFree();
                const std::size_t before = copies.size();
                engine::SceneObject* got = pool.Get("Brick");
                if (expected) EXPECT_EQ(got, expected) << "step " << step;
                else EXPECT_EQ(copies.size(), before + 1) << "step " << step;
                if (pick(2) == 0) got->SetParent(&wall);
                break;
            }
            case 2:
                copy.SetActive(false);
                break;
            case 3:
                wall.SetActive(!wall.ActiveSelf());
                break;
            case 4:
                copy.SetParent(pick(2) == 0 ? &wall : nullptr);
                break;
            case 5:
                copy.SetActive(true);  // a user switching its copy back on
                break;
        }
    }
}

TEST_F(ObjectPoolTest, ACopyUnderAnInactiveParentIsFreeAndKeepsItsParent) {
    engine::SceneObject& brick = Template("Brick");
    ObjectPool& pool = Pool({{2, &brick, false}});
    engine::SceneObject& wall = scene.CreateObject("wall");
    engine::SceneObject* copy = pool.Get("Brick");
    copy->SetParent(&wall);
    copy->GetTransform().SetLocalPosition({0, 1, 0});

    wall.SetActive(false);  // the copy's own flag is still set
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(pool.Get("Brick"), copy);
    // The pool never moves a copy; its user re-parents it.
    EXPECT_EQ(copy->Parent(), &wall);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(copy->ActiveInHierarchy());
    copy->SetParent(nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, GetWithPlacementPutsTheCopyUnderItsParent) {
    engine::SceneObject& cell = Template("PathCell");
    ObjectPool& pool = Pool({{1, &cell, false}});
    engine::SceneObject& container = scene.CreateObject("container");
    container.GetTransform().SetLocalPosition({-3.5f, 0, 0});
    const glm::quat turn = engine::Transform::FromEuler({0, 90, 0});

    engine::SceneObject* copy = pool.Get("PathCell", &container, {2, 0, 7}, turn);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &container);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(2, 0, 7));
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(-1.5f, 0, 7));
    EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(pool.Get("PathCell", &container, {0, 0, 0}, turn), nullptr);
}

TEST_F(ObjectPoolTest, AnUnknownTagGivesNothing) {
    engine::SceneObject& cell = Template("PathCell");
    ObjectPool& pool = Pool({{1, &cell, true}});
    EXPECT_EQ(pool.Get("Arrow"), nullptr);
    EXPECT_TRUE(pool.Copies("Arrow").empty());
}

}  // namespace
