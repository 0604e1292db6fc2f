// SPDX-License-Identifier: MIT
// The dying timer: which contacts count as hazards, the grace period in physics steps, resets.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/FeverManager.h"
#include "support/SceneFixture.h"

namespace {

using game::PlayerDyingManager;

// A physics step of an exact binary length, so that the grace period of 0.5 s is
// reached after exactly four steps of contact.
constexpr float kStep = 0.125f;
constexpr float kBallZ = 3.0f;

class PlayerDyingManagerTest : public testing_support::SceneFixture {
protected:
    engine::SceneObject* ball = nullptr;
    engine::SceneObject* view = nullptr;
    PlayerDyingManager* dying = nullptr;
    game::FeverManager* fever = nullptr;
    game::PlayerViewController* colour = nullptr;
    int deaths = 0;

    void SetUp() override {
        scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        time().SetFixedDeltaTime(kStep);

        engine::SceneObject& managers = scene.CreateObject("Managers");
        fever = &managers.AddComponent<game::FeverManager>();
        fever->_correctShootReward = 1.0f;
        fever->_duration = 100.0f;

        ball = &scene.CreateObject("Ball");
        ball->GetTransform().SetLocalPosition({0.5f, 0.5f, kBallZ});
        ball->AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball->AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        // The drawn ball is a child with a scale of its own.
        view = &scene.CreateObject("BallView", ball);
        view->GetTransform().SetLocalScale(glm::vec3(0.8f));
        auto& renderer = view->AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere);
        colour = &ball->AddComponent<game::PlayerViewController>();
        colour->_renderer = &renderer;
        colour->_trailRenderer = &ball->AddComponent<engine::TrailRenderer>();
        colour->_dyingColor = game::Color32{255, 0, 0, 255};

        dying = &ball->AddComponent<PlayerDyingManager>();
        dying->_feverManager = fever;
        dying->_playerRenderer = &renderer;
        dying->_playerViewController = colour;
        dying->PlayerDeadEvent.Subscribe([this] { ++deaths; });
        Begin();
        Step();
    }

    // A black brick: a kinematic body with the tagged trigger-side collider on a child.
    engine::SceneObject& BlackBrick(float z, bool kinematic = true, bool withBody = true) {
        engine::SceneObject& brick = scene.CreateObject("Brick");
        brick.SetTag("Obstacle");
        brick.GetTransform().SetLocalPosition({0.5f, 0.5f, z});
        if (withBody) brick.AddComponent<engine::Rigidbody>().SetKinematic(kinematic);
        engine::SceneObject& shape = scene.CreateObject("Shape", &brick);
        shape.SetTag("Obstacle");
        shape.AddComponent<engine::BoxCollider>();
        return brick;
    }
    // A moving or rotating hazard: a kinematic body and a collider, tagged on one object.
    engine::SceneObject& Hazard(const std::string& tag, float z) {
        engine::SceneObject& hazard = scene.CreateObject(tag);
        hazard.SetTag(tag);
        hazard.GetTransform().SetLocalPosition({0.5f, 0.5f, z});
        hazard.AddComponent<engine::Rigidbody>().SetKinematic(true);
        hazard.AddComponent<engine::BoxCollider>();
        return hazard;
    }

    // Runs frames until n more physics steps have run.
    void PhysicsSteps(int n) {
        const double target = time().FixedTime() + n * kStep - 1e-6;
        while (time().FixedTime() < target) Step();
    }
    float Swelling() const { return view->GetTransform().LocalScale().x; }
    float BallZ() const { return ball->GetTransform().Position().z; }
};

TEST_F(PlayerDyingManagerTest, OnlyFixedBlackBricksAndMovingHazardsKillAfterTheGracePeriod) {
    struct Case {
        const char* what;
        bool kills;
    };
    const Case cases[] = {
        {"fixed black brick", true}, {"MovingObstacle", true}, {"RotatingObstacle", true},
        {"loose black brick", false}, {"black brick without a body", false}, {"Wall", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        engine::SceneObject* touched = nullptr;
        if (what == "fixed black brick") touched = &BlackBrick(kBallZ + 0.6f);
        else if (what == "loose black brick") touched = &BlackBrick(kBallZ + 0.6f, false);
        else if (what == "black brick without a body") touched = &BlackBrick(kBallZ + 0.6f, true, false);
        else touched = &Hazard(what, kBallZ + 0.6f);

        PhysicsSteps(1);  // the contact begins
        EXPECT_EQ(dying->IsInDyingState(), c.kills);
        PhysicsSteps(5);  // 0.5 s of contact, counted before each step's time is added
        EXPECT_EQ(deaths, 0);
        PhysicsSteps(1);
        EXPECT_EQ(deaths, c.kills ? 1 : 0);
        EXPECT_EQ(dying->IsGameOver(), c.kills);

        // Clear the stage for the next case.
        scene.Destroy(*touched);
        Step();
        dying->ResetGameOver();
        dying->ResetAnyway();
        deaths = 0;
        ball->GetTransform().SetLocalPosition({0.5f, 0.5f, kBallZ});
    }
}

TEST_F(PlayerDyingManagerTest, TheBallSwellsAndTintsWhileDyingAndDiesSwollenPastTwiceItsSize) {
    BlackBrick(kBallZ + 0.6f);
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(Swelling(), 0.8f);  // nothing before the first step in contact
    const float expected[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f};
    for (float scale : expected) {
        PhysicsSteps(1);
        EXPECT_FLOAT_EQ(Swelling(), scale);
        EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(scale));
    }
    EXPECT_EQ(deaths, 1);
    Step();
    // Fully tinted towards the dying colour, which multiplies the base colour.
    EXPECT_EQ(colour->CurrentColor(), (game::Color32{255, 0, 0, 255}));

    // After the death the timer stands still and nothing is raised again.
    PhysicsSteps(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(Swelling(), 2.25f);
}

TEST_F(PlayerDyingManagerTest, ReleasingDuringTheDyingStateRestoresTheBallAndGivesAFreshGracePeriod) {
    engine::SceneObject& brick = BlackBrick(kBallZ + 0.6f);
    PhysicsSteps(4);
    ASSERT_TRUE(dying->IsInDyingState());
    ASSERT_GT(Swelling(), 1.0f);

    dying->Reset();
    EXPECT_FALSE(dying->IsInDyingState());
    EXPECT_FLOAT_EQ(Swelling(), 0.8f);
    EXPECT_FLOAT_EQ(BallZ(), kBallZ - 0.1f);
    EXPECT_EQ(dying->ElapsedTimeInObstacle(), 0.0f);
    Step();
    EXPECT_EQ(colour->CurrentColor(), game::Color32{});

    // A second release with nothing running changes nothing.
    dying->Reset();
    EXPECT_FLOAT_EQ(BallZ(), kBallZ - 0.1f);

    // The brick is still touched but the dying state needs a new contact.
    PhysicsSteps(10);
    EXPECT_EQ(deaths, 0);
    brick.SetActive(false);
    PhysicsSteps(1);
    brick.SetActive(true);
    PhysicsSteps(6);
    EXPECT_EQ(deaths, 0);
    PhysicsSteps(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerDyingManagerTest, AHazardMovingAwayEndsTheDyingState) {
    engine::SceneObject& hazard = Hazard("MovingObstacle", kBallZ + 0.6f);
    PhysicsSteps(3);
    ASSERT_TRUE(dying->IsInDyingState());
    hazard.GetTransform().SetLocalPosition({5.0f, 0.5f, kBallZ + 0.6f});
    PhysicsSteps(1);
    EXPECT_FALSE(dying->IsInDyingState());
    EXPECT_FLOAT_EQ(Swelling(), 0.8f);
    EXPECT_FLOAT_EQ(BallZ(), kBallZ - 0.1f);
    PhysicsSteps(10);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerDyingManagerTest, TwoHazardsAtOnceLeaveTheWholeGracePeriod) {
    // Contact time counts once per step, however many hazards touch the ball.
    const char* pairs[][2] = {
        {"black brick", "RotatingObstacle"},
        {"MovingObstacle", "RotatingObstacle"},
        {"MovingObstacle", "MovingObstacle"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " + " + pair[1]);
        engine::SceneObject* touched[2];
        for (int i = 0; i < 2; ++i) {
            const std::string what = pair[i];
            const float z = kBallZ + 0.5f + 0.1f * static_cast<float>(i);
            touched[i] = what == "black brick" ? &BlackBrick(z) : &Hazard(what, z);
        }
        PhysicsSteps(1);  // both contacts begin
        ASSERT_TRUE(dying->IsInDyingState());
        PhysicsSteps(3);
        EXPECT_FLOAT_EQ(Swelling(), 1.5f);  // as with one hazard
        EXPECT_FLOAT_EQ(dying->ElapsedTimeInObstacle(), 0.375f);
        PhysicsSteps(2);
        EXPECT_EQ(deaths, 0);
        PhysicsSteps(1);
        EXPECT_EQ(deaths, 1);

        for (engine::SceneObject* t : touched) scene.Destroy(*t);
        Step();
        dying->ResetGameOver();
        dying->ResetAnyway();
        deaths = 0;
        ball->GetTransform().SetLocalPosition({0.5f, 0.5f, kBallZ});
    }
}

TEST_F(PlayerDyingManagerTest, FeverModeStopsNewDyingStatesButNotOneAlreadyRunning) {
    fever->CorrectShoot();
    ASSERT_TRUE(fever->IsFeverOn());
    engine::SceneObject& brick = BlackBrick(kBallZ + 0.6f);
    PhysicsSteps(10);
    EXPECT_FALSE(dying->IsInDyingState());
    EXPECT_EQ(deaths, 0);
    scene.Destroy(brick);
    fever->ResetProgress();

    Hazard("MovingObstacle", kBallZ + 0.6f);
    PhysicsSteps(2);
    ASSERT_TRUE(dying->IsInDyingState());
    fever->CorrectShoot();
    ASSERT_TRUE(fever->IsFeverOn());
    PhysicsSteps(5);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerDyingManagerTest, AfterADeathOnlyMovingHazardsSetTheStateAndLeavingStillRestores) {
    engine::SceneObject& first = BlackBrick(kBallZ + 0.6f);
    PhysicsSteps(7);
    ASSERT_EQ(deaths, 1);

    // The brick that killed leaves: size back, ball pulled back, but still game over.
    first.GetTransform().SetLocalPosition({5.0f, 0.5f, 0.0f});
    PhysicsSteps(1);
    EXPECT_FALSE(dying->IsInDyingState());
    EXPECT_FLOAT_EQ(Swelling(), 0.8f);
    EXPECT_FLOAT_EQ(BallZ(), kBallZ - 0.1f);
    EXPECT_TRUE(dying->IsGameOver());

    // A black brick does not start a new dying state after a death; a moving hazard does,
    // but the timer stays still until the game-over flag is cleared.
    engine::SceneObject& second = BlackBrick(BallZ() + 0.6f);
    PhysicsSteps(2);
    EXPECT_FALSE(dying->IsInDyingState());
    scene.Destroy(second);
    Hazard("MovingObstacle", BallZ() + 0.6f);
    PhysicsSteps(2);
    EXPECT_TRUE(dying->IsInDyingState());
    PhysicsSteps(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(Swelling(), 0.8f);

    // The hazard is still touching: the timer starts from zero once the flag is cleared.
    dying->ResetGameOver();
    PhysicsSteps(5);
    EXPECT_EQ(deaths, 1);
    PhysicsSteps(1);
    EXPECT_EQ(deaths, 2);
}

}  // namespace
