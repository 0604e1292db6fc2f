// SPDX-License-Identifier: MIT
// What a row is worth, seen as it is scored: "+5" rising by the score, twice as much and
// the fever's "×2" while fever doubles the points.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AssembledGame.h"
#include "app/SceneData.h"
#include "app/screens/ScorePopups.h"
#include "game/fever/FeverManager.h"
#include "support/ProgramRun.h"

namespace {

using testing_support::AssembledGame;

// The gains showing now, as texts.
std::vector<std::string> Gains(const app::ScorePopups& popups) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < app::ScorePopups::PopupCount; ++i)
        if (!popups.PopupText(i).empty()) shown.push_back(popups.PopupText(i));
    return shown;
}

TEST(ScoreFeedback, EachRowsGainRisesByTheScoreAndFeverShowsItsDoubling) {
    // A meter that fills in a few rows, so that fever comes within the first walls.
    std::string text = testing_support::ReadFile(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    const auto at = text.find("\n_correctShootReward = ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, "_correctShootReward = 0.25");
    app::SceneData data;
    app::ReadSceneData(app::ParseDataText(text, "scene.toml"), data);
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs, {}, 1, data);
    game.Launch();
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step();
    const app::ScorePopups& popups = *game.Object("Hud").GetComponent<app::ScorePopups>();
    EXPECT_TRUE(Gains(popups).empty());
    EXPECT_FALSE(popups.MultiplierShown());

    game.Press();
    ASSERT_TRUE(game.RunUntil([&] { return !Gains(popups).empty(); }, 2.0f));
    EXPECT_EQ(Gains(popups).front(), "+5");
    EXPECT_FALSE(popups.MultiplierShown());
    ASSERT_TRUE(game.RunUntil([&] { return game.world->fever->IsFeverOn(); }, 5.0f));
    game.Step();
    EXPECT_TRUE(popups.MultiplierShown());
    EXPECT_EQ(game.TextOf("FeverMultiplier"), "×2");
    // Fever's rows are worth twice as much; they come quickly, so the risers add them up.
    game.Simulate(0.5f);
    ASSERT_FALSE(Gains(popups).empty());
    for (const std::string& g : Gains(popups)) {
        ASSERT_EQ(g.front(), '+');
        const int gain = std::stoi(g.substr(1));
        EXPECT_GE(gain, 10) << g;
        EXPECT_EQ(gain % 10, 0) << g;
    }
    game.Release();
    // A gain fades within its time; the mark goes with the fever.
    game.Simulate(1.0f);
    EXPECT_TRUE(Gains(popups).empty());
    ASSERT_TRUE(game.RunUntil([&] { return !game.world->fever->IsFeverOn(); }, 20.0f));
    game.Step();
    EXPECT_FALSE(popups.MultiplierShown());
}

}  // namespace
