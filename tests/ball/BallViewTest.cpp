// SPDX-License-Identifier: MIT
// The ball's colour, the camera that follows and shakes, and the ground moved with the levels.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Smoothing.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/GroundController.h"
#include "game/ball/PlayerViewController.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/SceneFixture.h"

namespace {

using game::Color32;

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255.0f)); }

// The 8-bit product of two 8-bit colours, as the ball shows a full fever and dying tint.
Color32 Multiply(const Color32& a, const Color32& b) {
    const glm::vec4 p = a.ToColor() * b.ToColor();
    return Color32{Byte(p.r), Byte(p.g), Byte(p.b), Byte(p.a)};
}

// ---- Ball colour

class PlayerViewControllerTest : public testing_support::SceneFixture {
protected:
    const Color32 base{200, 40, 40, 255};
    const Color32 fever{40, 220, 254, 255};
    const Color32 dying{90, 90, 90, 128};

    engine::MeshRenderer* renderer = nullptr;
    engine::TrailRenderer* trail = nullptr;
    game::PlayerViewController* view = nullptr;

    void SetUp() override {
        engine::SceneObject& ball = scene.CreateObject("Ball");
        renderer = &ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere);
        trail = &ball.AddComponent<engine::TrailRenderer>();
        view = &ball.AddComponent<game::PlayerViewController>();
        view->_renderer = renderer;
        view->_trailRenderer = trail;
        view->_baseColor = base;
        view->_feverColor = fever;
        view->_dyingColor = dying;
    }

    glm::vec4 Shown() const { return renderer->GetMaterial().Color(); }
};

TEST_F(PlayerViewControllerTest, WakingShowsTheBaseColourOnBallAndTrail) {
    Begin();
    EXPECT_EQ(Shown(), base.ToColor());
    EXPECT_EQ(trail->StartColor(), base.ToColor());
}

TEST_F(PlayerViewControllerTest, ColourFollowsTheFeverAndDyingFactorsOnTheNextFrame) {
    struct Case {
        float feverFactor;
        float dyingFactor;
        Color32 expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, base},
        {1.0f, 0.0f, fever},
        {0.0f, 1.0f, Multiply(base, dying)},
        {1.0f, 1.0f, Multiply(fever, dying)},
        // The dying ratio passes 1 just before death; the tint stops at full.
        {1.0f, 2.05f, Multiply(fever, dying)},
        {-1.0f, -3.0f, base},
        {0.5f, 0.0f, Color32{120, 130, 147, 255}},
    };
    Begin();
    for (const Case& c : cases) {
        view->SetFeverFactor(c.feverFactor);
        view->SetDyingFactor(c.dyingFactor);
        Step();
        SCOPED_TRACE(testing::Message() << "fever " << c.feverFactor << ", dying " << c.dyingFactor);
        EXPECT_EQ(view->CurrentColor(), c.expected);
        EXPECT_EQ(Shown(), c.expected.ToColor());
        EXPECT_EQ(trail->StartColor(), c.expected.ToColor());
    }
}

TEST_F(PlayerViewControllerTest, TheMaterialIsTouchedOnlyWhenTheColourChanges) {
    Begin();
    view->SetFeverFactor(1.0f);
    Step();
    // Paint over what the controller set: an unchanged colour must leave it alone.
    const glm::vec4 marker(0.25f, 0.5f, 0.75f, 1.0f);
    renderer->GetMaterial().SetColor(marker);
    trail->SetStartColor(marker);
    // A change too small to alter any byte counts as no change.
    view->SetFeverFactor(0.999f);
    Step(3);
    EXPECT_EQ(Shown(), marker);
    EXPECT_EQ(trail->StartColor(), marker);

    view->SetFeverFactor(0.0f);
    Step();
    EXPECT_EQ(Shown(), base.ToColor());
    EXPECT_EQ(trail->StartColor(), base.ToColor());
}

// ---- Camera follow

class CameraFollowTest : public testing_support::SceneFixture {
protected:
    engine::SceneObject* ball = nullptr;
    engine::SceneObject* camera = nullptr;
    game::CameraFollow* follow = nullptr;

    void SetUp() override {
        ball = &scene.CreateObject("Ball");
        ball->GetTransform().SetLocalPosition({0.5f, 0.5f, -5.0f});
        camera = &scene.CreateObject("Camera");
        camera->GetTransform().SetLocalPosition({0.0f, 8.0f, -12.0f});
        follow = &camera->AddComponent<game::CameraFollow>();
        follow->_target = ball;
        Begin();
    }
    glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }
};

TEST_F(CameraFollowTest, FollowsTheBallAlongZOnlyWithCriticallyDampedSmoothing) {
    EXPECT_TRUE(follow->IsFollowing);
    // The ball jumps ahead and sideways; the camera keeps its distance along z only.
    ball->GetTransform().SetLocalPosition({3.0f, 2.0f, 5.0f});
    glm::vec3 expected = CameraAt();
    glm::vec3 velocity(0.0f);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const glm::vec3 desired = ball->GetTransform().Position() + glm::vec3(-0.5f, 7.5f, -7.0f);
        const glm::vec3 smoothed = engine::SmoothTowards(expected, desired, velocity, 0.3f, dt);
        expected = glm::vec3(expected.x, expected.y, smoothed.z);
        ASSERT_NEAR(CameraAt().z, expected.z, 1e-4f) << "frame " << frame;
        ASSERT_EQ(CameraAt().x, 0.0f);
        ASSERT_EQ(CameraAt().y, 8.0f);
    }
    EXPECT_NEAR(follow->GetVelocityZ(), velocity.z, 1e-3f);
    EXPECT_GT(follow->GetVelocityZ(), 0.0f);
    // Given time it settles at the ball's z minus the starting distance, without overshoot.
    float lastZ = CameraAt().z;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        ASSERT_GE(CameraAt().z, lastZ);
        ASSERT_LE(CameraAt().z, -2.0f + 1e-4f);
        lastZ = CameraAt().z;
    }
    EXPECT_NEAR(CameraAt().z, -2.0f, 1e-3f);
}

TEST_F(CameraFollowTest, DistanceIsTakenInTheBallsOwnSpace) {
    // A ball grown twice as big doubles the kept distance (as the ball's space is scaled).
    ball->GetTransform().SetLocalScale(glm::vec3(2.0f));
    Simulate(5.0f);
    EXPECT_NEAR(CameraAt().z, -5.0f - 14.0f, 1e-3f);
}

TEST_F(CameraFollowTest, SetPositionZJumpsAndKeepsTheSmoothingVelocity) {
    ball->GetTransform().SetLocalPosition({0.5f, 0.5f, 40.0f});
    Step(10);
    const float velocityBefore = follow->GetVelocityZ();
    ASSERT_GT(velocityBefore, 10.0f);

    follow->SetPositionZ(-5.0f);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 8.0f, -5.0f));
    EXPECT_EQ(follow->GetVelocityZ(), velocityBefore);

    // The next frame starts from the jump with the old velocity still in it.
    ball->GetTransform().SetLocalPosition({0.5f, 0.5f, 2.0f});  // desired z = -5: no pull
    glm::vec3 velocity(0.0f, 0.0f, velocityBefore);
    const glm::vec3 expected =
        engine::SmoothTowards(glm::vec3(0.0f, 8.0f, -5.0f), glm::vec3(-0.5f, 8.0f, -5.0f), velocity, 0.3f, 1.0f / 60.0f);
    Step();
    EXPECT_NEAR(CameraAt().z, expected.z, 1e-4f);
    EXPECT_GT(CameraAt().z, -5.0f);
}

TEST_F(CameraFollowTest, StandsStillWhileNotFollowing) {
    follow->IsFollowing = false;
    ball->GetTransform().SetLocalPosition({0.5f, 0.5f, 30.0f});
    Simulate(1.0f);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 8.0f, -12.0f));
    EXPECT_EQ(follow->GetVelocityZ(), 0.0f);
}

// ---- Camera shake

class CameraShakeTest : public testing_support::SceneFixture {
protected:
    const glm::vec3 rest{0.0f, 8.0f, -12.0f};
    game::CameraFollow* follow = nullptr;
    game::CameraShake* shake = nullptr;
    engine::SceneObject* camera = nullptr;

    void SetUp() override {
        engine::Random::Seed(7);
        // The follower carries the camera, whose local position the shake moves.
        engine::SceneObject& rig = scene.CreateObject("CameraRig");
        follow = &rig.AddComponent<game::CameraFollow>();
        follow->IsFollowing = false;
        camera = &scene.CreateObject("Camera", &rig);
        camera->GetTransform().SetLocalPosition(rest);
        shake = &rig.AddComponent<game::CameraShake>();
        shake->_cameraFollow = follow;
        shake->_cameraTransform = camera;
        shake->_velocityTrasholtToStartShaking = 10.0f;
        shake->_shakeMagnitude = 0.05f;
        Begin();
        follow->IsFollowing = false;  // the speed is set by hand below
    }
    void Speed(float z) { follow->velocity.z = z; }
    glm::vec3 At() const { return camera->GetTransform().LocalPosition(); }
};

TEST_F(CameraShakeTest, ShakesAboveTheThresholdAndReturnsExactlyWhereItBegan) {
    Speed(10.0f);  // at the threshold: no shake
    Step(5);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(At(), rest);

    Speed(10.5f);
    int moved = 0;
    glm::vec3 last = At();
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        ASSERT_TRUE(shake->IsShaking());
        const glm::vec3 offset = At() - rest;
        ASSERT_LE(std::abs(offset.x), 0.05f + 1e-6f);
        ASSERT_LE(std::abs(offset.y), 0.05f + 1e-6f);
        ASSERT_EQ(offset.z, 0.0f);
        if (At() != last) ++moved;
        last = At();
    }
    EXPECT_GE(moved, 18);  // a new offset every frame

    Speed(10.0f);
    Step();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(At(), rest);
    Step(3);
    EXPECT_EQ(At(), rest);
}

TEST_F(CameraShakeTest, DisableFreezesTheShakeAndEnableWaitsForASlowdownFirst) {
    Speed(20.0f);
    Step(4);
    shake->Disable();
    const glm::vec3 frozen = At();
    EXPECT_NE(frozen, rest);
    Step(5);
    EXPECT_EQ(At(), frozen);  // stopped where it was
    EXPECT_TRUE(shake->IsShaking());

    // Back on at full speed: the shake still counts as running, so nothing moves.
    shake->Enable();
    Step(5);
    EXPECT_EQ(At(), frozen);

    // Slowing down puts the camera back where the old shake began; speeding up shakes anew.
    Speed(0.0f);
    Step();
    EXPECT_EQ(At(), rest);
    EXPECT_FALSE(shake->IsShaking());
    Speed(20.0f);
    Step(2);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_NE(At(), rest);
}

TEST(CameraShakeOnTheFollowedCamera, KeepsFollowingAlongZWhileItShakes) {
    // The follow and the shake may drive one camera object: the shake owns x and y only.
    engine::Scene scene;
    platform::HeadlessRunner runner{scene};
    engine::Random::Seed(3);
    engine::SceneObject& ball = scene.CreateObject("Ball");
    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 8.0f, -7.0f});
    auto& follow = camera.AddComponent<game::CameraFollow>();
    follow._target = &ball;
    auto& shake = camera.AddComponent<game::CameraShake>();
    shake._cameraFollow = &follow;
    shake._cameraTransform = &camera;
    shake._velocityTrasholtToStartShaking = 2.0f;
    scene.Begin();

    // The ball rolls at 10 units per second for two seconds, then stops.
    bool shook = false;
    for (int frame = 0; frame < 120; ++frame) {
        ball.GetTransform().SetLocalPosition({0.0f, 0.0f, frame * 10.0f / 60.0f});
        runner.Step();
        shook = shook || shake.IsShaking();
        const glm::vec3 at = camera.GetTransform().Position();
        ASSERT_LE(std::abs(at.x), 0.01f + 1e-6f);
        ASSERT_LE(std::abs(at.y - 8.0f), 0.01f + 1e-6f);
    }
    EXPECT_TRUE(shook);
    EXPECT_GT(camera.GetTransform().Position().z, 20.0f - 7.0f - 4.0f);
    runner.Simulate(5.0f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(camera.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(camera.GetTransform().Position().y, 8.0f);
    EXPECT_NEAR(camera.GetTransform().Position().z, 20.0f - 10.0f / 60.0f - 7.0f, 1e-3f);
}

// ---- Ground

class GroundControllerTest : public testing_support::SceneFixture {};

TEST_F(GroundControllerTest, MovesFromItsStartPositionEveryTime) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition({0.0f, -0.5f, 20.0f});
    auto& controller = ground.AddComponent<game::GroundController>();
    Begin();

    controller.Move(130.0f);
    EXPECT_EQ(ground.GetTransform().Position(), glm::vec3(0.0f, -0.5f, 150.0f));
    controller.Move(130.0f);
    EXPECT_EQ(ground.GetTransform().Position(), glm::vec3(0.0f, -0.5f, 150.0f));
    controller.ResetPosition();
    EXPECT_EQ(ground.GetTransform().Position(), glm::vec3(0.0f, -0.5f, 20.0f));
}

}  // namespace
