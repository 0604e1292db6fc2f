// SPDX-License-Identifier: MIT
// The ball's tint following the meter, its fever sparks and its warning flicker.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/BallFeverModeController.h"
#include "game/fever/FeverManager.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystemState;

// A ball whose base colour is black and whose fever colour is white, so the red channel
// of its colour reads back the fever factor.
class BallFeverModeControllerTest : public testing_support::SceneFixture {
protected:
    engine::RenderSystem& render = scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    game::FeverManager* fever = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    game::PlayerViewController* view = nullptr;
    game::BallFeverModeController* controller = nullptr;

    void SetUp() override {
        // The meter stays where the test puts it: no decay, no reward.
        fever = &scene.CreateObject("FeverManager").AddComponent<game::FeverManager>();
        fever->SetEnabled(false);
        engine::SceneObject& ball = scene.CreateObject("Ball");
        view = &ball.AddComponent<game::PlayerViewController>();
        view->_renderer = &ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere);
        view->_trailRenderer = &ball.AddComponent<engine::TrailRenderer>();
        view->_baseColor = game::Color32{0, 0, 0, 255};
        view->_feverColor = game::Color32{255, 255, 255, 255};
        sparks = &scene.CreateObject("Sparks", &ball).AddComponent<engine::ParticleSystem>();
        sparks->SetRateOverTime(1.0f);
        sparks->SetStartLifetime(10.0f);
        controller = &ball.AddComponent<game::BallFeverModeController>();
        controller->_feverManager = fever;
        controller->_particleSystem = sparks;
        controller->_playerViewController = view;
        Begin();
        Step();
    }

    // The factor the view would show now.
    float FeverFactor() {
        view->Tick();
        return static_cast<float>(view->CurrentColor().r) / 255.0f;
    }
};

TEST_F(BallFeverModeControllerTest, TintFollowsTheMeterAndAnEmptyMeterStopsTheSparks) {
    fever->FeverModeStartDeltaEvent.Invoke(0.4f);
    EXPECT_NEAR(FeverFactor(), 0.4f, 0.003f);
    fever->FeverModeStartDeltaEvent.Invoke(0.75f);
    EXPECT_NEAR(FeverFactor(), 0.75f, 0.003f);

    sparks->Play();
    sparks->Emit(3);
    fever->FeverModeStartDeltaEvent.Invoke(0.0f);
    EXPECT_EQ(FeverFactor(), 0.0f);
    // Emitted sparks live out rather than vanish.
    EXPECT_EQ(sparks->State(), ParticleSystemState::Stopping);
    EXPECT_EQ(sparks->ParticleCount(), 3);
}

TEST_F(BallFeverModeControllerTest, FeverStartPlaysTheSparksAtFullRateAndFullTint) {
    sparks->Emit(2);  // left over from an earlier fever, no longer emitting
    fever->FeverModeStartEvent.Invoke();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(sparks->ParticleCount(), 0) << "a stopped effect starts afresh";
    EXPECT_EQ(sparks->RateOverTimeMultiplier(), 60.0f);
    EXPECT_EQ(FeverFactor(), 1.0f);
}

TEST_F(BallFeverModeControllerTest, FeverStartWhileTheSparksStillPlayOnlyRaisesTheRate) {
    sparks->Play();
    sparks->SetRateOverTimeMultiplier(5.0f);
    Simulate(0.5f);
    const int alive = sparks->ParticleCount();
    const float clock = sparks->SystemTime();
    ASSERT_GT(alive, 0);
    ASSERT_GT(clock, 0.4f);

    fever->FeverModeStartEvent.Invoke();
    EXPECT_EQ(sparks->ParticleCount(), alive);
    EXPECT_EQ(sparks->SystemTime(), clock);
    EXPECT_EQ(sparks->RateOverTimeMultiplier(), 60.0f);
}

TEST_F(BallFeverModeControllerTest, WarningFlickersThreeTimesOverItsLengthAndKeepsTheFeverTint) {
    fever->FeverModeStartEvent.Invoke();
    fever->FeverModeEndDeltaEvent.Invoke(1.2f);
    // The first half of the flicker starts at once.
    EXPECT_EQ(FeverFactor(), 0.0f);
    EXPECT_EQ(sparks->RateOverTimeMultiplier(), 10.0f);

    struct Sample {
        float at;  // seconds since the warning began, away from the switching moments
        float factor;
        float multiplier;
    };
    const Sample samples[] = {{0.1f, 0, 10}, {0.3f, 1, 5}, {0.5f, 0, 10}, {0.7f, 1, 5},
                              {0.9f, 0, 10}, {1.1f, 1, 5}, {1.3f, 1, 0},  {2.0f, 1, 0}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        Simulate(s.at - now);
        now = s.at;
        EXPECT_EQ(FeverFactor(), s.factor) << "at " << s.at;
        EXPECT_EQ(sparks->RateOverTimeMultiplier(), s.multiplier) << "at " << s.at;
    }
}

TEST_F(BallFeverModeControllerTest, FeverEndShowsTheBaseColourStopsTheSparksAndCutsTheFlickerShort) {
    fever->FeverModeStartEvent.Invoke();
    fever->FeverModeEndDeltaEvent.Invoke(1.2f);
    Simulate(0.3f);  // in an "on" half of the flicker
    fever->FeverModeEndEvent.Invoke();
    EXPECT_EQ(FeverFactor(), 0.0f);
    EXPECT_FALSE(sparks->IsPlaying());

    // The rest of the flicker never brings the fever tint back.
    for (int i = 0; i < 80; ++i) {
        Step();
        ASSERT_EQ(FeverFactor(), 0.0f) << "frame " << i;
    }
}

}  // namespace
