// SPDX-License-Identifier: MIT
// The pause screen's "Restart level" on the whole game: in play it lays the level out
// again and ends a running fever; in any other moment it leaves the game alone.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"
#include "app/PauseActions.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/ObjectPool.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/SecondChanceManager.h"
#include "game/services/AnalyticsManager.h"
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

// Giving up a level from the pause screen counts as losing it: the records it leaves are
// those of a death followed by a replay, without the explosion and the game-over screen.
TEST_F(RestartLevel, LeavesTheRecordsOfALostRunAndReplay) {
    prefs.SetInt("BestScore", 5);
    game->Launch();
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    // A death answered with a video to its reward uses up the run's second chance.
    game->Press();
    ASSERT_TRUE(game->RunUntil([&] { return game->deaths > 0; }, 30.0f));
    game->Release();
    game->Step();
    ASSERT_TRUE(game->Tap("WatchVideoButton"));
    ASSERT_TRUE(game->RunUntil([&] { return game->world->player->IsEnabled(); }, 15.0f));
    ASSERT_TRUE(game->world->secondChance->IsSecondChanceUsed());
    game->Simulate(0.5f);
    Roll(0.4f);
    const int score = game->world->score->GetScore();
    ASSERT_GT(score, 5);
    const int seconds = static_cast<int>(game->world->analytics->LevelSessionDuration());
    ASSERT_GE(seconds, 1);
    game->analytics.lines.clear();

    ASSERT_TRUE(app::RestartLevel(*game->world));
    game->Step();
    EXPECT_EQ(prefs.GetInt("BestScore", 0), score) << "the score of the given-up run is a best";
    EXPECT_FALSE(game->world->secondChance->IsSecondChanceUsed()) << "the new run has its own second chance";
    const std::vector<std::string> reports{"fail Level_3 after " + std::to_string(seconds) + " s", "start Level_3"};
    EXPECT_EQ(game->analytics.lines, reports);
    EXPECT_LT(game->world->analytics->LevelSessionDuration(), 0.05f) << "the level clock starts again";
    // None of the loss's show: the ball stands at the start, ready to roll.
    EXPECT_TRUE(game->world->ball->ActiveSelf());
    EXPECT_FALSE(game->Shown("GameOverPopup"));
    EXPECT_EQ(game->finalDeaths, 0);
    EXPECT_TRUE(game->world->player->IsEnabled());
    game->Simulate(2.0f);
    EXPECT_FALSE(game->Shown("GameOverPopup"));
    EXPECT_EQ(game->world->score->GetScore(), 0);
}

// The ball starts the new attempt with nothing of the dropped one: no glide still on its
// way to a lane far ahead, no hazard remembered to step back in front of.
TEST_F(RestartLevel, TheBallTakesNoMotionOrContactAlongToTheStart) {
    game->Launch();
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    game::LevelGenerator& generator = *game->world->generator;
    const float startLane = generator.GetLaneColumnByZ(-5.0f);
    float z = 0.0f;
    while (generator.GetLaneColumnByZ(z + 0.5f) == startLane) z += 1.0f;
    ASSERT_LT(z, 200.0f) << "the level turns somewhere";

    // Let go on the start lane of a row that turns: the glide sets out for the other lane.
    game->world->ball->GetTransform().SetPosition(glm::vec3(startLane, 0.5f, z));
    game->world->player->GoToOptimalPosition();
    game->Step();
    ASSERT_NE(game->Ball().x, startLane);
    // A slider that stopped the ball there, gone again before it could kill.
    engine::SceneObject& slider = *game->world->pool->Get("MovingObstacle");
    slider.GetTransform().SetPosition(glm::vec3(3.5f, 0.0f, z + 0.6f));
    for (engine::SceneObject* child : slider.Children())
        if (auto* trigger = child->GetComponent<engine::Collider>()) game->world->player->OnTriggerEnter(*trigger);
    slider.SetActive(false);

    ASSERT_TRUE(app::RestartLevel(*game->world));
    const float newStartLane = generator.GetLaneColumnByZ(-5.0f);  // the level is laid out anew
    game->Simulate(0.5f);
    EXPECT_FLOAT_EQ(game->Ball().x, newStartLane) << "no glide carries on from the dropped attempt";
    game->Press();
    game->Step(3);
    game->Release();
    game->Step();
    EXPECT_LT(game->Ball().z, -3.0f) << "letting go near the start keeps the ball there";
    EXPECT_FLOAT_EQ(game->Ball().x, newStartLane);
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
