// SPDX-License-Identifier: MIT
// Trigger messages: enter, stay per fixed step, exit; who hears them; leaving without an exit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the messages that mention `name`, in order.
std::vector<std::string> About(const std::vector<std::string>& log, const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.find(" " + name) != std::string::npos || line.rfind(name + " ", 0) == 0)
            out.push_back(line);
    return out;
}

// Like TriggerLog, with the frame in front, so that a test can check the step of each message.
class FrameLog : public engine::Component {
public:
    explicit FrameLog(std::vector<std::string>& out) : _out(&out) {}
    void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
    void OnTriggerStay(Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other); }

private:
    void Add(const char* what, Collider& other) {
        _out->push_back(std::to_string(GetTime().FrameCount()) + " " + Object().Name() + " " +
                        what + " " + other.Object().Name());
    }
    std::vector<std::string>* _out;
};

class TriggerTest : public PhysicsFixture {
protected:
    // The ball of the game: a kinematic body with a trigger sphere, moved by its transform.
    SceneObject& MakeBall(const glm::vec3& position, float radius) {
        SceneObject& ball = MakeSphere("ball", position, Kind::Kinematic, radius, true);
        ball.AddComponent<TriggerLog>(events);
        return ball;
    }
};

TEST_F(TriggerTest, BallRollingThroughARowOfBricksGetsEnterStayPerStepAndExitInOrder) {
    // Five standing bricks one unit apart along z, as in a wall row after row.
    constexpr int kBricks = 5;
    constexpr float kRadius = 0.3f;
    constexpr float kMove = 0.125f;  // exact in binary: no position lands on a boundary
    for (int k = 0; k < kBricks; ++k)
        MakeBox("brick" + std::to_string(k), {0, 0, static_cast<float>(k)}, Kind::Kinematic)
            .AddComponent<FrameLog>(events);
    SceneObject& ball = MakeSphere("ball", {0, 0, -2}, Kind::Kinematic, kRadius, true);
    ball.AddComponent<FrameLog>(events);
    Begin();

    // What a player would expect from the geometry alone: a brick is hit while the ball's
    // centre is closer than 0.5 + radius to the brick's centre along z.
    std::vector<std::string> expected;
    std::vector<bool> was(kBricks, false);
    const int frames = 64;
    for (int n = 0; n < frames; ++n) {
        const float z = -2.0f + kMove * static_cast<float>(n);
        ball.GetTransform().SetPosition({0, 0, z});
        Step();
        const std::string frame = std::to_string(n + 1);
        for (int k = 0; k < kBricks; ++k) {
            const bool now = std::abs(z - static_cast<float>(k)) < 0.5f + kRadius;
            const std::string brick = "brick" + std::to_string(k);
            if (now && !was[k]) expected.push_back(frame + " ball Enter " + brick);
            if (now && was[k]) expected.push_back(frame + " ball Stay " + brick);
            if (!now && was[k]) expected.push_back(frame + " ball Exit " + brick);
            was[k] = now;
        }
    }
    for (int k = 0; k < kBricks; ++k) {
        const std::string brick = "brick" + std::to_string(k);
        std::vector<std::string> heardByBall, wanted, heardByBrick, wantedByBrick;
        for (const std::string& line : events) {
            if (line.find(" ball ") != std::string::npos && line.ends_with(" " + brick))
                heardByBall.push_back(line);
            if (line.find(" " + brick + " ") != std::string::npos) heardByBrick.push_back(line);
        }
        for (const std::string& line : expected) {
            if (!line.ends_with(" " + brick)) continue;
            wanted.push_back(line);
            // The brick hears the same messages about the ball.
            std::string mirrored = line;
            mirrored.replace(mirrored.find(" ball "), 6, " " + brick + " ");
            mirrored.replace(mirrored.rfind(" " + brick), brick.size() + 1, " ball");
            wantedByBrick.push_back(mirrored);
        }
        ASSERT_GE(wanted.size(), 3u) << brick;
        EXPECT_EQ(heardByBall, wanted) << brick;
        EXPECT_EQ(heardByBrick, wantedByBrick) << brick;
    }
}

TEST_F(TriggerTest, StayComesOncePerFixedStepNotPerFrame) {
    time().SetFixedDeltaTime(kStep / 2.0f);  // two fixed steps in every frame
    MakeBox("brick", {0, 0, 0}, Kind::Kinematic);
    MakeBall({0, 0, 0}, 0.5f);
    Begin();
    Step(3);
    EXPECT_THAT(events, ElementsAre("ball Enter brick", "ball Stay brick", "ball Stay brick",
                                    "ball Stay brick", "ball Stay brick", "ball Stay brick"));
}

// Ways a brick can stop being there while the ball touches it.
enum class Leave { DeactivateBrick, DeactivateBall, DisableBrickCollider, DisableBallCollider };

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeaveTest, LeavingMidContactSendsNoExitAndComingBackGivesANewEnter) {
    SceneObject& brick = MakeBox("brick", {0, 0, 0}, Kind::Kinematic);
    brick.AddComponent<TriggerLog>(events);
    SceneObject& ball = MakeBall({0, 0, 0.2f}, 0.5f);
    Begin();
    Step(2);
    auto set = [&](bool on) {
        switch (GetParam()) {
            case Leave::DeactivateBrick:
                brick.SetActive(on);
                break;
            case Leave::DeactivateBall:
                ball.SetActive(on);
                break;
            case Leave::DisableBrickCollider:
                brick.GetComponent<engine::BoxCollider>()->SetEnabled(on);
                break;
            case Leave::DisableBallCollider:
                ball.GetComponent<engine::SphereCollider>()->SetEnabled(on);
                break;
        }
    };
    set(false);
    Step(3);
    EXPECT_EQ(world.TriggerPairCount(), 0u);
    set(true);  // still overlapping
    Step(2);
    EXPECT_THAT(
        About(events, "ball"),
        ElementsAre("brick Enter ball", "ball Enter brick", "brick Stay ball", "ball Stay brick",
                    "brick Enter ball", "ball Enter brick", "brick Stay ball", "ball Stay brick"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::DeactivateBrick, Leave::DeactivateBall,
                                           Leave::DisableBrickCollider, Leave::DisableBallCollider),
                         [](const ::testing::TestParamInfo<Leave>& info) -> std::string {
                             switch (info.param) {
                                 case Leave::DeactivateBrick:
                                     return "DeactivateBrick";
                                 case Leave::DeactivateBall:
                                     return "DeactivateBall";
                                 case Leave::DisableBrickCollider:
                                     return "DisableBrickCollider";
                                 case Leave::DisableBallCollider:
                                     return "DisableBallCollider";
                             }
                             return "";
                         });

TEST_F(TriggerTest, DestroyingABrickMidContactSendsNoExit) {
    SceneObject& brick = MakeBox("brick", {0, 0, 0}, Kind::Kinematic);
    MakeBall({0, 0, 0.2f}, 0.5f);
    Begin();
    Step(2);
    scene.Destroy(brick);
    Step(3);
    EXPECT_THAT(events, ElementsAre("ball Enter brick", "ball Stay brick"));
}

TEST_F(TriggerTest, BallHoppingFromOneBrickToTheNextHearsTheExitBeforeTheEnter) {
    // A hazard's exit resets the dying timer; the next hazard's enter must come after it.
    MakeBox("second", {0, 0, 5}, Kind::Kinematic);
    MakeBox("first", {0, 0, 0}, Kind::Kinematic);
    SceneObject& ball = MakeBall({0, 0, 0}, 0.4f);
    Begin();
    Step();
    ball.GetTransform().SetPosition({0, 0, 5});
    Step();
    EXPECT_THAT(events, ElementsAre("ball Enter first", "ball Exit first", "ball Enter second"));
}

TEST_F(TriggerTest, ASwellingBallReachesBricksItDidNotTouchBefore) {
    MakeBox("brick", {0, 0, 1.2f}, Kind::Kinematic);
    SceneObject& ball = MakeBall({0, 0, 0}, 0.5f);
    Begin();
    Step(2);
    EXPECT_THAT(events, IsEmpty());
    ball.GetTransform().SetLocalScale(glm::vec3(1.5f));  // radius 0.75 reaches z = 0.75
    Step(2);
    ball.GetTransform().SetLocalScale(glm::vec3(1.0f));
    Step(2);
    EXPECT_THAT(events, ElementsAre("ball Enter brick", "ball Stay brick", "ball Exit brick"));
}

// A component that stays disabled the whole time.
class DisabledLog : public TriggerLog {
public:
    using TriggerLog::TriggerLog;
};

TEST_F(TriggerTest, ColliderOnAChildOfABodyReachesTheChildTheBodyAndDisabledComponents) {
    // The black brick: its body on the brick, its trigger on a child.
    SceneObject& brick = scene.CreateObject("brick");
    brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
    brick.AddComponent<TriggerLog>(events);
    SceneObject& hit = scene.CreateObject("hit", &brick);
    hit.AddComponent<engine::BoxCollider>().SetTrigger(true);
    hit.AddComponent<DisabledLog>(events).SetEnabled(false);
    brick.GetTransform().SetPosition({0, 0, 3});
    MakeBall({0, 0, 3}, 0.5f);
    Begin();
    Step();
    // Two triggers, one pair: each side hears it once.
    std::vector<std::string> sorted = events;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre("ball Enter hit", "brick Enter ball", "hit Enter ball"));
    EXPECT_EQ(hit.GetComponent<engine::BoxCollider>()->AttachedRigidbody(),
              brick.GetComponent<engine::Rigidbody>());
}

TEST_F(TriggerTest, OverlapsNeedATriggerAndABody) {
    struct Case {
        const char* name;
        bool trigger;
        bool ballBody;
        bool brickBody;
        bool heard;
    };
    const Case cases[] = {
        {"trigger with a body, static brick", true, true, false, true},
        {"trigger without a body, kinematic brick", true, false, true, true},
        {"trigger and brick without bodies", true, false, false, false},
        {"two solids with bodies", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        local.AddSystem(std::make_unique<engine::PhysicsWorld>());
        local.GetTime().SetFixedDeltaTime(kStep);
        std::vector<std::string> heard;
        SceneObject& brick = local.CreateObject("brick");
        brick.AddComponent<engine::BoxCollider>();
        if (c.brickBody) brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
        SceneObject& ball = local.CreateObject("ball");
        ball.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(c.trigger);
        if (c.ballBody) ball.AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball.AddComponent<TriggerLog>(heard);
        local.Begin();
        local.RunFrame(kStep);
        EXPECT_EQ(!heard.empty(), c.heard);
    }
}

// Smashes what it touches, as the ball does in fever mode.
class Smasher : public engine::Component {
public:
    void OnTriggerEnter(Collider& other) override { other.Object().SetActive(false); }
};

TEST_F(TriggerTest, ABrickSmashedByAnEarlierMessageHearsNothingMoreAndNeverExits) {
    SceneObject& left = MakeBox("left", {-0.6f, 0, 0}, Kind::Kinematic);
    SceneObject& right = MakeBox("right", {0.6f, 0, 0}, Kind::Kinematic);
    SceneObject& ball = scene.CreateObject("ball");
    ball.AddComponent<engine::Rigidbody>().SetKinematic(true);
    ball.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
    ball.AddComponent<Smasher>();
    left.AddComponent<TriggerLog>(events);
    right.AddComponent<TriggerLog>(events);
    ball.AddComponent<TriggerLog>(events);
    Begin();
    Step(3);
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_FALSE(right.ActiveSelf());
    // Each brick heard its enter before the ball's half of the pair smashed it; the ball
    // heard both; nothing stays and nothing exits.
    EXPECT_THAT(events, ElementsAre("left Enter ball", "ball Enter left", "right Enter ball",
                                    "ball Enter right"));
}

}  // namespace
}  // namespace physics_test
