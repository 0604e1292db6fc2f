// SPDX-License-Identifier: MIT
// Fever mode in the assembled game: what the scene data gives it shows on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AssembledGame.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerControl.h"
#include "game/fever/FeverManager.h"

namespace {

using testing_support::AssembledGame;

TEST(FeverInPlay, TheGaugeTakesTheFeverColourOfTheSceneDataAndTurnsWhiteAfter) {
    engine::Prefs prefs{std::filesystem::path{}};
    // Marks the privacy notice as already accepted, so the start button can be tapped straight
    // away.
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs);
    game.Launch();
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step();
    const engine::Image& fill = *game.Object("FeverFill").GetComponent<engine::Image>();
    const glm::vec4 white(1.0f);
    EXPECT_EQ(fill.Color(), white);

    // With the reward raised to 1, a single correct shoot is enough to start fever.
    game.world->fever->_correctShootReward = 1.0f;
    game.world->fever->CorrectShoot();
    ASSERT_TRUE(game.world->fever->IsFeverOn());
    const glm::vec4 feverColor = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml").Color("fever._feverColor");
    // Were the two colours equal, the next check would pass even if the gauge never changed.
    EXPECT_NE(feverColor, white) << "the gauge in fever looks apart from the gauge filling up";
    EXPECT_EQ(fill.Color(), feverColor);

    // Ends fever directly instead of waiting for it to run out; no frame is stepped before the
    // colour is read.
    game.world->fever->OnFeverEnd();
    EXPECT_EQ(fill.Color(), white);
}

// With the shipped threshold the warp streaks mean fever speed: ordinary play, stopping at
// every turn and rolling on, never shows them, although the camera catching up with the ball
// outruns the ball's top speed; rolling in fever mode does.
TEST(FeverInPlay, WarpStreaksPlayAtFeverSpeedAndNeverInOrdinaryPlay) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs, {}, 5);
    game.Launch();
    ASSERT_TRUE(game.Tap("StartButton"));
    const engine::ParticleSystem& streaks = *game.Object("Warp").GetComponent<engine::ParticleSystem>();
    game::FeverManager& fever = *game.world->fever;
    fever._correctShootReward = 0.0f;  // no fever until the test starts it

    game.Steer(true);
    float fastestCamera = 0.0f;
    int starts = 0;
    bool wasStopped = true;
    int levelsGoneOn = 0;
    for (int frame = 0; frame < 60 * 40 && game.finalDeaths == 0; ++frame) {
        game.Step();
        if (game.levelUps > levelsGoneOn) {
            game.Simulate(0.3f);
            ASSERT_TRUE(game.Tap("NextLevelButton"));
            levelsGoneOn = game.levelUps;
        }
        const float speed = game.world->player->CurrentSpeed();
        if (wasStopped && speed > 0.0f) ++starts;
        wasStopped = speed == 0.0f;
        fastestCamera = std::max(fastestCamera, game.world->cameraFollow->GetVelocityZ());
        ASSERT_FALSE(streaks.IsPlaying()) << "frame " << frame << ", camera at "
                                          << game.world->cameraFollow->GetVelocityZ();
    }
    EXPECT_GE(starts, 5) << "the ball stopped and rolled on too seldom to test the catching up";
    EXPECT_GT(fastestCamera, static_cast<float>(game.world->player->GetMaxSpeed()));

    // Fever mode, held on: the camera follows the faster ball and the streaks play.
    game.Steer(false);
    fever._correctShootReward = 1.0f;
    fever.CorrectShoot();
    ASSERT_TRUE(fever.IsFeverOn());
    game.Press();
    ASSERT_TRUE(game.RunUntil([&] { return streaks.IsPlaying(); }, 1.0f));
}

}  // namespace
