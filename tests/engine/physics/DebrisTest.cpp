// SPDX-License-Identifier: MIT
// Debris: loose pieces that fly through one another but still land, hit standing pieces,
// reach triggers and show up in queries, with the world's shortcuts on and off.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DebrisTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    DebrisTest() { world.SetShortcuts(Shortcuts()); }
    static bool Shortcuts() { return GetParam(); }

    // A standing piece that a burst knocks loose: kinematic until turned dynamic.
    SceneObject& Debris(const std::string& name, const glm::vec3& position) {
        SceneObject& o = MakeBox(name, position, Kind::Kinematic);
        Body(o).SetDebris(true);
        return o;
    }
    static Rigidbody& Body(SceneObject& o) { return *o.GetComponent<Rigidbody>(); }
    static glm::vec3 At(SceneObject& o) { return o.GetTransform().Position(); }
    std::vector<std::string> OnLine(const glm::vec3& from, const glm::vec3& to) {
        std::vector<engine::Collider*> hits;
        world.Linecast(from, to, hits);
        std::vector<std::string> names;
        for (engine::Collider* c : hits) names.push_back(c->Object().Name());
        return names;
    }
};

TEST_P(DebrisTest, LoosePiecesLandHitStandingOnesAndPassThroughEachOtherOnlyWithShortcuts) {
    MakeBox("ground", {0, -0.5f, 0}, Kind::Kinematic, {20, 1, 20});
    MakeBox("post", {3, 1, 0}, Kind::Kinematic, {1, 2, 1});
    SceneObject& lower = Debris("lower", {0, 0.5f, 0});
    SceneObject& upper = Debris("upper", {0, 2.0f, 0});
    SceneObject& thrown = Debris("thrown", {1, 0.5f, 0});
    Begin();
    Step();
    for (SceneObject* piece : {&lower, &upper, &thrown}) Body(*piece).SetKinematic(false);
    Body(thrown).SetVelocity({6, 0, 0});
    Simulate(2.0f);

    EXPECT_NEAR(At(lower).y, 0.5f, 0.05f);
    // Debris never meets debris with the shortcuts on: the upper piece sinks through to the ground.
    EXPECT_NEAR(At(upper).y, Shortcuts() ? 0.5f : 1.5f, 0.05f);
    // Whatever the shortcuts, a standing piece stops a loose one.
    EXPECT_LT(At(thrown).x, 2.5f + 0.05f);
    EXPECT_NEAR(At(thrown).y, 0.5f, 0.1f);
}

TEST_P(DebrisTest, QueriesAndTriggersFindLoosePiecesAndLoseThemWhenTheyLeave) {
    std::vector<std::string> heard;
    SceneObject& sensor = MakeSphere("sensor", {0, 0, 0}, Kind::Kinematic, 0.5f, true);
    sensor.AddComponent<TriggerLog>(heard);
    SceneObject& piece = Debris("piece", {0, 3, 0});
    Begin();
    Step();
    Body(piece).SetKinematic(false);
    Simulate(1.0f);  // falls through the sensor, nothing under it
    EXPECT_THAT(heard, Contains("sensor Enter piece"));
    EXPECT_THAT(heard, Contains("sensor Exit piece"));

    const glm::vec3 p = At(piece);
    EXPECT_LT(p.y, -1.0f);
    EXPECT_THAT(Overlapping(p, 0.2f), ElementsAre("piece"));
    EXPECT_THAT(OnLine(p + glm::vec3(-5, 0, 0), p + glm::vec3(5, 0, 0)), ElementsAre("piece"));

    piece.SetActive(false);
    Step();
    EXPECT_THAT(Overlapping(p, 0.2f), IsEmpty());
    EXPECT_THAT(OnLine(p + glm::vec3(-5, 0, 0), p + glm::vec3(5, 0, 0)), IsEmpty());
    // Borrowed again and knocked loose again, it falls as before.
    piece.GetTransform().SetPosition({0, 3, 0});
    Body(piece).SetKinematic(true);
    piece.SetActive(true);
    Step();
    Body(piece).SetKinematic(false);
    Simulate(0.5f);
    EXPECT_LT(At(piece).y, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, DebrisTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace physics_test
