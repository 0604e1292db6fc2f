// SPDX-License-Identifier: MIT
// Speed streaks switched by the ball's forward speed.
#include <memory>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerControl.h"
#include "game/fever/FeverManager.h"
#include "game/fever/WarpParticlePlayer.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystemState;

// Runs a built game scene with a particle system under the camera and checks when
// WarpParticlePlayer plays or clears it. SetUp wires the component, begins the scene and taps the
// start button, so each test starts in a running game with fever off. Tests then press or release
// to change the ball's speed, and call StartFever first when they need more than the normal top
// speed of 10.
class WarpParticlePlayerTest : public testing_support::SceneFixture {
protected:
    engine::RenderSystem& render = scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    testing_support::GameScene g;
    engine::ParticleSystem* streaks = nullptr;
    game::WarpParticlePlayer* warp = nullptr;

    void SetUp() override {
        engine::Random::Seed(3);
        testing_support::GameSceneOptions options;
        options.blackBrickSpawnProbabilty = 0.0f;
        g = testing_support::GameSceneBuilder::Build(scene, options);
        streaks = &scene.CreateObject("Warp", g.camera).AddComponent<engine::ParticleSystem>();
        streaks->SetRateOverTime(100.0f);
        // Far longer than the half second the tests run, so streaks do not die of age in between;
        // an empty system means they were cleared.
        streaks->SetStartLifetime(5.0f);
        warp = &g.camera->AddComponent<game::WarpParticlePlayer>();
        warp->_playerControl = g.player;
        warp->_warpParticle = streaks;
        // Fever mode only when a test starts it, and then for long.
        g.fever->_correctShootReward = 0.0f;
        g.fever->_duration = 60.0f;
        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
    }

    // One correct shot with the reward raised to 1 turns fever on; the reward then goes back to 0
    // so that later shots add nothing. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void StartFever() {
        g.fever->_correctShootReward = 1.0f;
        g.fever->CorrectShoot();
        g.fever->_correctShootReward = 0.0f;
        ASSERT_TRUE(g.fever->IsFeverOn());
    }
};

TEST_F(WarpParticlePlayerTest, ThresholdIsTenUnlessTheSceneSetsIt) {
    EXPECT_EQ(game::WarpParticlePlayer{}._particlePlayAfterVelocityZ, 10.0f);
}

// Rolling at its top speed (the threshold), the ball leaves the camera behind; catching
// up, the camera runs faster than the ball for a while. That is no rush: no streaks.
TEST_F(WarpParticlePlayerTest, RollingAtTopSpeedShowsNoStreaksWhileTheCameraCatchesUp) {
    Press();
    bool cameraOutran = false;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // The speed equals the threshold exactly, so this also pins the comparison: 10 must not
        // count as above 10.
        ASSERT_EQ(g.player->CurrentSpeed(), 10.0f) << "frame " << frame;
        cameraOutran = cameraOutran || g.cameraFollow->GetVelocityZ() > 10.0f;
        EXPECT_FALSE(streaks->IsPlaying()) << "frame " << frame << ", camera at " << g.cameraFollow->GetVelocityZ();
    }
    // Without a frame in which the camera really ran faster than 10, the checks above would pass
    // without testing the case.
    EXPECT_TRUE(cameraOutran);
}

TEST_F(WarpParticlePlayerTest, FeverSpeedKeepsThemPlayingAndStoppingClearsThemAtOnce) {
    StartFever();
    Press();
    Simulate(0.5f);
    ASSERT_GT(g.player->CurrentSpeed(), 10.0f);
    // A system restarted every frame would stay near one frame's time, so a clock beyond 0.3 s
    // after a 0.5 s run already shows continuous play.
    const float clock = streaks->SystemTime();
    ASSERT_GT(streaks->ParticleCount(), 0);
    ASSERT_GT(clock, 0.3f);
    Step();
    EXPECT_GT(streaks->SystemTime(), clock) << "playing is not restarted every frame";

    Release();
    Step(2);
    // Stopped, not Stopping: with 5 s lifetimes, streaks left to live out would still be there two
    // frames after the release.
    EXPECT_EQ(streaks->State(), ParticleSystemState::Stopped);
    EXPECT_EQ(streaks->ParticleCount(), 0);
}

TEST_F(WarpParticlePlayerTest, ASceneThresholdAboveTheFeverSpeedKeepsThemOff) {
    warp->_particlePlayAfterVelocityZ = 25.0f;
    StartFever();
    Press();
    Simulate(0.5f);
    EXPECT_FALSE(streaks->IsPlaying());
}

TEST_F(WarpParticlePlayerTest, SpeedingUpAgainStartsFreshStreaks) {
    StartFever();
    Press();
    Step(3);
    ASSERT_TRUE(streaks->IsPlaying());
    streaks->Stop();  // living out, as another part of the game might leave it
    ASSERT_EQ(streaks->State(), ParticleSystemState::Stopping);
    Step();
    EXPECT_TRUE(streaks->IsPlaying());
    // A fresh start has run at most about one frame, 1/60 ≈ 0.017 s. Resuming the old run would
    // carry over the time of the earlier frames and exceed 0.02.
    EXPECT_LT(streaks->SystemTime(), 0.02f);
}

}  // namespace
