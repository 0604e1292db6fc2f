// SPDX-License-Identifier: MIT
// Speed streaks switched by the camera's forward speed.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/ball/CameraFollow.h"
#include "game/fever/WarpParticlePlayer.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystemState;

// Each test sets the camera's velocity by hand and steps frames, then reads the particle system's
// state, count and clock to tell playing, living out and cleared apart.
class WarpParticlePlayerTest : public testing_support::SceneFixture {
protected:
    engine::RenderSystem& render = scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    game::CameraFollow* follow = nullptr;
    engine::ParticleSystem* streaks = nullptr;
    game::WarpParticlePlayer* player = nullptr;

    void SetUp() override {
        engine::SceneObject& camera = scene.CreateObject("Camera");
        follow = &camera.AddComponent<game::CameraFollow>();  // no target: it stays put
        streaks = &scene.CreateObject("Warp", &camera).AddComponent<engine::ParticleSystem>();
        // At 100 a second with a 5 s life, streaks born in these short tests never die of age, so
        // a count of zero means they were cleared.
        streaks->SetRateOverTime(100.0f);
        streaks->SetStartLifetime(5.0f);
        player = &camera.AddComponent<game::WarpParticlePlayer>();
        player->_cameraFollow = follow;
        player->_warpParticle = streaks;
        Begin();
    }

    void SetSpeed(float z) { follow->velocity.z = z; }
};

TEST_F(WarpParticlePlayerTest, ThresholdIsTenUnlessTheSceneSetsIt) {
    // Read from a fresh component, so nothing the fixture assigns can hide the default.
    EXPECT_EQ(game::WarpParticlePlayer{}._particlePlayAfterVelocityZ, 10.0f);
}

TEST_F(WarpParticlePlayerTest, StreaksPlayOnlyAboveTheThreshold) {
    struct Case {
        float speed;
        bool playing;
    };
    // A speed equal to the threshold counts as slow.
    const Case cases[] = {{0.0f, false}, {9.9f, false}, {10.0f, false}, {10.01f, true}, {25.0f, true}, {-30.0f, false}};
    // The cases share one player and run in order: 25 then -30 also checks switching off, and that
    // the sign counts, not the magnitude.
    for (const Case& c : cases) {
        SetSpeed(c.speed);
        Step();
        EXPECT_EQ(streaks->IsPlaying(), c.playing) << "speed " << c.speed;
    }
}

TEST_F(WarpParticlePlayerTest, FastPlayKeepsRunningAndSlowingDownClearsTheStreaksAtOnce) {
    SetSpeed(20.0f);
    Simulate(0.5f);
    const float clock = streaks->SystemTime();
    ASSERT_GT(streaks->ParticleCount(), 0);
    ASSERT_GT(clock, 0.3f);
    Step();
    EXPECT_GT(streaks->SystemTime(), clock) << "playing is not restarted every frame";

    SetSpeed(5.0f);
    Step();
    // Stopped, not Stopping: the streaks alive a frame earlier are removed rather than left to
    // live out.
    EXPECT_EQ(streaks->State(), ParticleSystemState::Stopped);
    EXPECT_EQ(streaks->ParticleCount(), 0);
}

TEST_F(WarpParticlePlayerTest, SpeedingUpAgainStartsFreshStreaks) {
    SetSpeed(20.0f);
    Step();
    streaks->Stop();  // living out, as another part of the game might leave it
    ASSERT_EQ(streaks->State(), ParticleSystemState::Stopping);
    Step();
    EXPECT_TRUE(streaks->IsPlaying());
    // One frame is about 0.0167 s; a clock carried on from the earlier step would read about 0.033
    // and fail.
    EXPECT_LT(streaks->SystemTime(), 0.02f);
}

}  // namespace
