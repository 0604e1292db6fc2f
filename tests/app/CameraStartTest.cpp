// SPDX-License-Identifier: MIT
// The camera at every start of a level (launch, replay after a death, restart from the
// pause screen) shows the resting view behind the ball from the first frame on.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"
#include "app/PauseActions.h"
#include "game/ball/CameraFollow.h"

namespace {

using testing_support::AssembledGame;

class CameraStart : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    void SetUp() override {
        prefs.SetInt("DontShowPPPopup", 1);
        prefs.SetInt("CurrenLevelKey", 5);  // past the tutorial, so a death leads to the game-over screen
        game = std::make_unique<AssembledGame>(prefs);
    }

    glm::vec3 Camera() const { return game->world->camera->GetTransform().Position(); }
    // How far the camera stands behind the ball when the two are at rest.
    const float RestingDistance = testing_support::GameData().Number("camera.distance");
    // The ball is put at its start and then, clearing its dying state, steps back a tenth
    // of a unit; the camera takes that step after it, unseen.
    static constexpr float StartStepBack = 0.1f;

    // The camera stands at its resting distance behind the ball for that many frames.
    void ExpectRestingView(int frames, const char* when) {
        const glm::vec3 first = Camera();
        for (int i = 0; i < frames; ++i) {
            EXPECT_NEAR(Camera().z, game->Ball().z - RestingDistance, StartStepBack + 1e-3f)
                << when << ", frame " << i;
            EXPECT_NEAR(Camera().y, first.y, 1e-3f) << when << ", frame " << i;
            game->Step();
        }
    }
};

TEST_F(CameraStart, TheFirstFrameShowsTheRestingViewAndItStaysPut) {
    game->Launch();
    ExpectRestingView(40, "on the start screen");
    EXPECT_LE(std::abs(game->world->cameraFollow->GetVelocityZ()), 0.5f) << "no glide to speak of";
}

TEST_F(CameraStart, ReplayAndRestartStartFromTheRestingViewToo) {
    game->Launch();
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();

    // Restart from the pause screen while the ball rolls at full speed.
    game->Press();
    game->Simulate(0.5f);
    ASSERT_GT(game->world->cameraFollow->GetVelocityZ(), 1.0f);
    ASSERT_TRUE(app::RestartLevel(*game->world));
    game->Release();
    game->Step();
    ExpectRestingView(30, "after a restart");

    // Replay after a death, from the game-over screen.
    game->Press();
    ASSERT_TRUE(game->RunUntil([&] { return game->finalDeaths > 0 || game->deaths > 0; }, 30.0f));
    game->Release();
    game->Simulate(2.0f);
    game->world->gameManager->ReplayLevel();
    game->Step();
    ExpectRestingView(30, "after a replay");
}

}  // namespace
