// SPDX-License-Identifier: MIT
// Fever mode in the assembled game: what the scene data gives it shows on screen.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"
#include "engine/ui/Image.h"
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

}  // namespace
