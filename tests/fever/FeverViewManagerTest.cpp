// SPDX-License-Identifier: MIT
// The scene's fever look: colour transitions of background and ground, fire effects.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "FeverViews.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystemState;
using namespace fever_test;

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " channel " << i;
}

class FeverViewManagerTest : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::RenderSystem& render = scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    game::FeverManager* fever = nullptr;
    FeverViews views;
    game::FeverViewManager* view = nullptr;

    void SetUp() override {
        fever = &scene.CreateObject("FeverManager").AddComponent<game::FeverManager>();
        fever->SetEnabled(false);
        views.Build(scene, *fever);
        view = views.view;
        Begin();
        Step();
    }

    glm::vec4 Background() const { return views.camera->BackgroundColor(); }
    glm::vec4 Ground() const { return views.groundMaterial->Color(); }
};

TEST_F(FeverViewManagerTest, EnteringTurnsTheColoursAndLightsThePrefireThenTheFire) {
    view->EnterFeverMode();
    EXPECT_TRUE(views.prefire->IsPlaying());
    EXPECT_FALSE(views.fire->IsPlaying());
    Simulate(0.25f);
    EXPECT_FALSE(views.fire->IsPlaying()) << "the fire follows 0.3 s later";
    // Half way through the transition the colours are on their way.
    EXPECT_NE(Background(), NormalBackground);
    EXPECT_NE(Background(), FeverBackground);
    Simulate(0.1f);
    EXPECT_TRUE(views.fire->IsPlaying());
    Simulate(0.3f);
    ExpectColor(Background(), FeverBackground, "background");
    ExpectColor(Ground(), GroundMultiplier * NormalGround, "ground");
}

TEST_F(FeverViewManagerTest, ExitingTurnsTheColoursBackAndLetsTheFireDieDown) {
    view->EnterFeverMode();
    Simulate(1.0f);
    ASSERT_GT(views.fire->ParticleCount(), 0);
    view->ExitFeverMode();
    EXPECT_EQ(views.fire->State(), ParticleSystemState::Stopping) << "flames already burning live out";
    Simulate(0.6f);
    ExpectColor(Background(), NormalBackground, "background");
    ExpectColor(Ground(), NormalGround, "ground");
    // Exiting again (fever's end after the warning) keeps the normal look.
    view->ExitFeverMode();
    Simulate(0.6f);
    ExpectColor(Background(), NormalBackground, "background");
}

// Fever can end within the fire's delay (a fever started a row before the finish line):
// the fire must not light afterwards and burn on over the level-complete screen.
TEST_F(FeverViewManagerTest, AFeverEndedBeforeTheFireLightsLeavesItUnlit) {
    view->EnterFeverMode();
    Simulate(0.1f);
    view->ExitFeverMode();
    Simulate(1.0f);
    EXPECT_FALSE(views.fire->IsPlaying());
    EXPECT_EQ(views.fire->ParticleCount(), 0);
    // The next fever lights its fire on time as before.
    view->EnterFeverMode();
    Simulate(0.35f);
    EXPECT_TRUE(views.fire->IsPlaying());
}

TEST_F(FeverViewManagerTest, ATransitionTakesOverFromARunningOne) {
    view->EnterFeverMode();
    Simulate(0.2f);
    view->ExitFeverMode();
    Simulate(0.6f);
    ExpectColor(Background(), NormalBackground, "background");
    ExpectColor(Ground(), NormalGround, "ground");
    view->EnterFeverMode();
    Simulate(0.2f);
    view->EnterFeverMode();  // the prefire bursts again
    EXPECT_TRUE(views.prefire->IsPlaying());
    Simulate(0.6f);
    ExpectColor(Background(), FeverBackground, "background");
}

TEST_F(FeverViewManagerTest, TransitionsFollowScaledTime) {
    view->EnterFeverMode();
    time().SetTimeScale(0.0f);
    Step();
    const glm::vec4 held = Background();
    Simulate(2.0f);
    EXPECT_EQ(Background(), held);
    EXPECT_FALSE(views.fire->IsPlaying()) << "the fire's delay waits too";
}

TEST_F(FeverViewManagerTest, QuittingDuringFeverLeavesTheGroundMaterialNormal) {
    view->EnterFeverMode();
    Simulate(1.0f);
    ASSERT_NE(Ground(), NormalGround);
    scene.Quit();
    EXPECT_EQ(Ground(), NormalGround);
}

}  // namespace
