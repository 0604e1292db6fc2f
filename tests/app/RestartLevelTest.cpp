// SPDX-License-Identifier: MIT
// The pause screen's "Restart level" on the whole game: in play it lays the level out
// again and ends a running fever; in any other moment it leaves the game alone.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"
#include "app/PauseActions.h"
#include "engine/Time.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/ScoreManager.h"
#include "game/session/LevelManager.h"

namespace {

using testing_support::AssembledGame;

class RestartLevel : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    void SetUp() override {
        prefs.SetInt("DontShowPPPopup", 1);
        prefs.SetInt("CurrenLevelKey", 2);
        game = std::make_unique<AssembledGame>(prefs);
    }
    void Roll(float seconds) {
        game->Press();
        game->Simulate(seconds);
        game->Release();
        game->Step();
    }
};

TEST_F(RestartLevel, InPlayTheSameLevelIsLaidOutAgainWithTheScoreCleared) {
    game->Launch();
    EXPECT_FALSE(app::RestartLevel(*game->world)) << "not before the start button";
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    Roll(0.6f);
    ASSERT_GT(game->world->score->GetScore(), 0);
    ASSERT_GT(game->Ball().z, 0.0f);
    const int replays = game->replays;

    ASSERT_TRUE(app::RestartLevel(*game->world));
    game->Step();
    EXPECT_EQ(game->replays, replays + 1);
    EXPECT_EQ(game->world->score->GetScore(), 0);
    EXPECT_EQ(game->world->levelManager->CurrentLevelIndex(), 2);
    EXPECT_NEAR(game->Ball().z, -5.0f, 0.11f);
    EXPECT_FLOAT_EQ(game->Ball().x, game->world->generator->GetLaneColumnByZ(-5.0f));
    // Play goes on at once from the start of the level.
    Roll(0.5f);
    EXPECT_GT(game->Ball().z, -0.5f);
    EXPECT_GT(game->world->score->GetScore(), 0);
}

TEST_F(RestartLevel, ARunningFeverEndsWithItsEventSoTheBallRollsAtItsOwnSpeedAgain) {
    game->world->fever->_correctShootReward = 1.0f;  // the first row fills the meter
    game->Launch();
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    int ends = 0;
    game->world->fever->FeverModeEndEvent.Subscribe([&] { ++ends; });
    Roll(0.7f);  // from z -5 into the first rows
    ASSERT_TRUE(game->world->fever->IsFeverOn());

    game->world->fever->_correctShootReward = 0.0f;
    ASSERT_TRUE(app::RestartLevel(*game->world));
    EXPECT_FALSE(game->world->fever->IsFeverOn());
    EXPECT_EQ(ends, 1);
    game->Press();
    game->Step(2);
    EXPECT_FLOAT_EQ(game->world->player->CurrentSpeed(), static_cast<float>(game->world->player->GetMaxSpeed()));
    game->Release();
}

TEST_F(RestartLevel, RefusedWhileDyingAndAfterTheDeath) {
    game->Launch();
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    game->Press();
    ASSERT_TRUE(game->RunUntil([&] { return game->world->dying->IsInDyingState(); }, 20.0f));
    EXPECT_FALSE(app::RestartLevel(*game->world));
    ASSERT_TRUE(game->RunUntil([&] { return game->deaths > 0; }, 2.0f));
    game->Release();
    EXPECT_FALSE(app::RestartLevel(*game->world));
    EXPECT_EQ(game->replays, 0);
}

}  // namespace
