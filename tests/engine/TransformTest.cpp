// SPDX-License-Identifier: MIT
// Local and world placement, Euler angles and re-parenting.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Scene.h"

namespace {

// The tolerance is absolute and applies to each component on its own, not to the distance between
// the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildFollowsParentPlacement) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("level");
    auto& child = scene.CreateObject("brick", &parent);
    // Scale applies first, then rotation, then translation: (1,0,0) becomes (2,0,0), turns to
    // (0,0,-2) and lands at (0,0,8).
    child.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalPosition({0, 0, 10});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // Yaw 90 degrees turns +x into -z.
    ExpectNear(child.GetTransform().Position(), {0, 0, 8});
    // The child's world position has already been read once, so a result kept from that read would
    // show up here as a stale 8.
    parent.GetTransform().SetLocalPosition({0, 0, 20});
    ExpectNear(child.GetTransform().Position(), {0, 0, 18});
    // The way back undoes the parent in reverse: minus its position gives (5,0,0), the inverse yaw
    // (0,0,5), and halving (0,0,2.5).
    child.GetTransform().SetPosition({5, 0, 20});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 2.5f});
}

TEST(Transform, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    engine::Scene scene;
    auto& a = scene.CreateObject("a");
    a.GetTransform().SetLocalPosition({3, 1, 4});
    a.GetTransform().SetLocalEulerAngles({0, 0, 30});
    auto& b = scene.CreateObject("b");
    b.GetTransform().SetLocalPosition({-2, 5, 7});
    b.GetTransform().SetLocalEulerAngles({10, 45, 0});
    b.GetTransform().SetLocalScale({2, 1, 0.5f});

    const glm::vec3 worldBefore = a.GetTransform().Position();
    const glm::vec3 forwardBefore = a.GetTransform().Forward();
    a.SetParent(&b);
    ExpectNear(a.GetTransform().Position(), worldBefore);
    ExpectNear(a.GetTransform().Forward(), forwardBefore);
    EXPECT_EQ(a.Parent(), &b);
    ASSERT_EQ(b.Children().size(), 1u);

    // Detaching keeps the world placement as well, so a's local position equals its world position
    // again. The last check relies on that.
    a.SetParent(nullptr);
    ExpectNear(a.GetTransform().Position(), worldBefore);

    a.SetParent(&b, false);  // keeps the local placement instead
    ExpectNear(a.GetTransform().LocalPosition(), worldBefore);
}

TEST(Transform, CyclesAreRefused) {
    engine::Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    // b is already below a, so this would close a loop. The request is ignored and both parent
    // links stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Transform, EulerAnglesRoundTripAndWrapTo0To360) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 120, 0}, {0, 0, 350}, {20, 200, 45}, {-30, -45, -60}};
    for (const glm::vec3& e : cases) {
        // The same rotation can be written as different angle triples, so the rotations are
        // compared rather than the angles.
        const glm::vec3 back = engine::Transform::ToEuler(engine::Transform::FromEuler(e));
        const glm::quat q1 = engine::Transform::FromEuler(e);
        const glm::quat q2 = engine::Transform::FromEuler(back);
        // q and -q describe the same rotation, so a dot product of -1 is as good as 1.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(engine::Transform::ToEuler(engine::Transform::FromEuler({-30, -45, -60})), {330, 315, 300}, 1e-3f);
}

TEST(Transform, VersionGrowsWhenAParentMoves) {
    engine::Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    (void)b.GetTransform().Position();
    // Nothing below touches b itself, so any growth has to come from its parent's move.
    const auto v = b.GetTransform().Version();
    a.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_GT(b.GetTransform().Version(), v);
}

}  // namespace
