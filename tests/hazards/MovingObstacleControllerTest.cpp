// SPDX-License-Identifier: MIT
// One hazard's endless slide or swing, and its end when it goes back to the pool.
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "game/hazards/MovingObstacleController.h"
#include "support/SceneFixture.h"

namespace {

using engine::Ease;
using game::MovingObstacleController;

class MovingObstacleControllerTest : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::SceneObject* hazard = nullptr;
    MovingObstacleController* controller = nullptr;

    void SetUp() override {
        hazard = &scene.CreateObject("Hazard");
        controller = &hazard->AddComponent<MovingObstacleController>();
        Begin();
        Step();
    }

    glm::vec3 Position() const { return hazard->GetTransform().Position(); }
    glm::vec3 Forward() const { return hazard->GetTransform().Forward(); }

    // Runs to `at` seconds after the motion began; samples sit between frame edges.
    void RunTo(float at) {
        Simulate(at - _now);
        _now = at;
    }

private:
    float _now = 0.0f;
};

TEST_F(MovingObstacleControllerTest, SlideRestsAtEachEndAndLoopsForever) {
    hazard->GetTransform().SetPosition({-3.5f, 0.25f, 12.0f});
    controller->Move(3.5f, 1.0f, 0.5f, Ease::Linear);

    // One loop: rest 0.5, cross 1.0, rest 0.5, cross back 1.0.
    struct Sample {
        float at;
        float x;
    };
    const Sample samples[] = {{0.25f, -3.5f}, {1.0f, 0.0f},  {1.75f, 3.5f},   {2.5f, 0.0f},
                              {3.25f, -3.5f}, {4.0f, 0.0f},  {4.75f, 3.5f},   {100.0f, 0.0f},
                              {100.5f, 3.5f}, {101.5f, 0.0f}, {102.25f, -3.5f}};
    for (const Sample& s : samples) {
        RunTo(s.at);
        EXPECT_NEAR(Position().x, s.x, 0.05f) << "at " << s.at;
        EXPECT_FLOAT_EQ(Position().y, 0.25f);
        EXPECT_FLOAT_EQ(Position().z, 12.0f);
    }
}

TEST_F(MovingObstacleControllerTest, SlideFreezesWithTheGame) {
    hazard->GetTransform().SetPosition({3.5f, 0.0f, 3.0f});
    controller->Move(-3.5f, 2.0f, 0.0f, Ease::Linear);
    RunTo(1.0f);
    const float x = Position().x;
    ASSERT_NEAR(x, 0.0f, 0.05f);
    time().SetTimeScale(0.0f);
    Step();  // the new scale applies from the next frame
    const float frozen = Position().x;
    Simulate(3.0f);
    EXPECT_EQ(Position().x, frozen);
}

TEST_F(MovingObstacleControllerTest, SwingGoesThroughTheTrackAxisNeverRoundTheBack) {
    hazard->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    controller->Rotate(89.0f, 1.0f, 0.5f, Ease::Linear);

    struct Sample {
        float at;
        glm::vec3 forward;
    };
    // Yaw −90 points the bar's forward along −x, 0 along +z (down the track), 89 almost +x.
    const Sample samples[] = {{0.25f, {-1, 0, 0}}, {1.0f, {0, 0, 1}},   {1.75f, {1, 0, 0}},
                              {2.5f, {0, 0, 1}},   {3.25f, {-1, 0, 0}}, {4.0f, {0, 0, 1}}};
    for (const Sample& s : samples) {
        RunTo(s.at);
        EXPECT_NEAR(Forward().x, s.forward.x, 0.03f) << "at " << s.at;
        EXPECT_NEAR(Forward().z, s.forward.z, 0.03f) << "at " << s.at;
    }
    // Never pointing back up the track on the way.
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        ASSERT_GT(Forward().z, -0.05f) << "frame " << frame;
    }
}

TEST_F(MovingObstacleControllerTest, GoingBackToThePoolKillsTheLoopAndANewMoveStartsAfresh) {
    hazard->GetTransform().SetPosition({-3.5f, 0.0f, 0.0f});
    controller->Move(3.5f, 1.0f, 0.0f, Ease::Linear);
    RunTo(0.5f);
    ASSERT_TRUE(controller->TweenerCore().IsActive());
    ASSERT_GT(tweens.ActiveCount(), 0u);

    hazard->SetActive(false);
    EXPECT_FALSE(controller->TweenerCore().IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "neither the sequence nor its two slides are left running";

    // Borrowed again: it stays where it was left until it is given a new motion.
    hazard->SetActive(true);
    const float left = Position().x;
    RunTo(2.0f);
    EXPECT_EQ(Position().x, left);

    hazard->GetTransform().SetPosition({3.5f, 0.0f, 7.0f});
    controller->Move(-3.5f, 1.0f, 0.0f, Ease::Linear);
    RunTo(2.5f);
    EXPECT_NEAR(Position().x, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(Position().z, 7.0f);
}

TEST_F(MovingObstacleControllerTest, ANewMotionReplacesTheOldOne) {
    hazard->GetTransform().SetPosition({-3.5f, 0.0f, 0.0f});
    controller->Move(3.5f, 1.0f, 0.0f, Ease::Linear);
    const std::size_t one = tweens.ActiveCount();
    controller->Move(3.5f, 1.0f, 0.0f, Ease::Linear);
    EXPECT_EQ(tweens.ActiveCount(), one);
}

}  // namespace
