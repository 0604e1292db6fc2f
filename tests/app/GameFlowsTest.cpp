// SPDX-License-Identifier: MIT
// The screens' flows through the whole game as the program assembles it: start, play,
// death with the second-chance offer, game over, the tutorial of the first levels, the
// rating prompt after counted wins, the haptics switch and the privacy notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AssembledGame.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/ScoreManager.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace {

using testing_support::AssembledGame;
using testing_support::GameData;

class GameFlows : public testing_support::AssembledGameTest {
protected:
    // Plays the level to its end, steering round the black bricks, then waits for the
    // level-complete screen.
    void WinLevel() {
        const int before = game->levelUps;
        game->Steer(true);
        ASSERT_TRUE(game->RunUntil([&] { return game->finishes > before; }, 60.0f))
            << "the ball never finished";
        game->Steer(false);
        ASSERT_TRUE(game->RunUntil([&] { return game->levelUps > before; }, 5.0f));
    }
    bool HintShown() const {
        return game->Object("ControlsHint").GetComponent<engine::Text>()->IsEnabled();
    }
    // The ball rolls when held: its z after half a second of holding, less its z before.
    float DistanceRolledInHalfASecond() {
        const float before = game->Ball().z;
        game->Press();
        game->Simulate(0.5f);
        game->Release();
        game->Step();
        return game->Ball().z - before;
    }
    float TimeScale() const { return game->scene.GetTime().TimeScale(); }
};

// ---- Start and play ----

TEST_F(GameFlows, StartButtonSwapsTheStartScreenForTheHudAndTheBallRollsWhenHeld) {
    Launch();
    EXPECT_TRUE(game->Shown("Intro"));
    EXPECT_TRUE(game->Shown("MainMenu"));
    EXPECT_FALSE(game->Shown("Hud"));
    EXPECT_FALSE(game->world->player->IsEnabled());
    EXPECT_NEAR(game->Ball().z, -5.0f, 0.11f);

    // Holding before the start button moves nothing.
    EXPECT_NEAR(DistanceRolledInHalfASecond(), 0.0f, 1e-5f);

    StartPlay();
    game->Step();
    EXPECT_FALSE(game->Shown("Intro"));
    EXPECT_FALSE(game->Shown("MainMenu"));
    EXPECT_TRUE(game->Shown("Hud"));
    EXPECT_TRUE(game->Shown("FeverGauge"));
    EXPECT_TRUE(game->world->player->IsEnabled());
    EXPECT_EQ(game->TextOf("CurrentLevelText"), "1");
    EXPECT_EQ(game->TextOf("NextLevelText"), "2");
    EXPECT_TRUE(HintShown());

    // Ten rows a second; the first touch takes the hint away, the rows entered score.
    EXPECT_NEAR(DistanceRolledInHalfASecond(), 5.0f, 0.2f);
    EXPECT_FALSE(HintShown());
    EXPECT_GT(game->world->score->GetScore(), 0);
    EXPECT_EQ(game->TextOf("ScoreText"), std::to_string(game->world->score->GetScore()));
}

// A won level slows the game to a standstill under the level-complete screen; its button
// goes on into the level laid out behind, which plays at normal speed. Only wins of the
// levels shown as 1, 3, 5 ... count toward the rating prompt.
TEST_F(GameFlows, WinShowsTheLevelCompleteScreenAndItsButtonGoesOnIntoTheNextLevel) {
    Launch();
    StartPlay();
    WinLevel();
    game->Step();  // a time scale set in a frame shows from the next
    EXPECT_TRUE(game->Shown("LevelUpPopup"));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), 1);
    EXPECT_EQ(prefs.GetInt("SessionFinishedCount", 0), 1);
    EXPECT_FALSE(game->Shown("RateUsPrompt"));  // the third counted win opens it
    EXPECT_EQ(game->TextOf("CurrentLevelText"), "2");
    EXPECT_EQ(game->TextOf("CompletedLevelText"), "LEVEL 1") << "the level won, not the next";

    const int scoreAtFinish = game->world->score->GetScore();
    ASSERT_TRUE(game->Tap("NextLevelButton"));
    EXPECT_FALSE(game->Shown("LevelUpPopup"));
    EXPECT_EQ(game->world->score->GetScore(), scoreAtFinish + 5);  // the swap's progress event
    game->Simulate(0.55f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_NEAR(DistanceRolledInHalfASecond(), 5.0f, 0.2f);

    WinLevel();
    EXPECT_EQ(game->TextOf("CompletedLevelText"), "LEVEL 2");
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), 2);
    EXPECT_EQ(prefs.GetInt("SessionFinishedCount", 0), 1);
    EXPECT_GT(game->world->score->GetScore(), scoreAtFinish + 5);  // the score carries over
}

// ---- Death and the second chance ----

enum class Answer { Watch, SkipAfterTheReward, CloseVideoEarly, Skip, DoNothing, NoVideoReady };

struct SecondChanceCase {
    const char* name;
    Answer answer;
    bool revived;
};

class SecondChance : public GameFlows, public ::testing::WithParamInterface<SecondChanceCase> {};

TEST_P(SecondChance, OfferedOnlyWithAReadyVideoAndOnlyTheRewardRevives) {
    const SecondChanceCase& c = GetParam();
    prefs.SetInt("ShouldSkip", 1);  // the game-over screen, not the tutorial
    Launch(c.answer == Answer::NoVideoReady ? NoVideos() : app::AdsSetting{});
    StartPlay();
    HoldUntilDeath();
    game->Step();
    EXPECT_FALSE(game->world->player->IsEnabled());

    if (c.answer == Answer::NoVideoReady) {
        // No offer: the ball explodes at once.
        EXPECT_FALSE(game->Shown("SecondChancePopup"));
        EXPECT_EQ(game->finalDeaths, 1);
    } else {
        ASSERT_TRUE(game->Shown("SecondChancePopup"));
        EXPECT_EQ(game->finalDeaths, 0);
        switch (c.answer) {
            case Answer::Watch:
                ASSERT_TRUE(game->Tap("WatchVideoButton"));
                game->Step();
                EXPECT_TRUE(game->Shown("AdOverlay"));
                // The video plays to its reward and then closes itself.
                ASSERT_TRUE(game->RunUntil([&] { return !game->Shown("AdOverlay"); }, 10.0f));
                ASSERT_TRUE(
                    game->RunUntil([&] { return !game->Shown("SecondChancePopup"); }, 1.0f));
                break;
            case Answer::SkipAfterTheReward:
                // The video closes itself after its reward; the popup is still up until the
                // reward is seen, and a skip then must not take the reward away.
                ASSERT_TRUE(game->Tap("WatchVideoButton"));
                game->Step();
                ASSERT_TRUE(game->RunUntil([&] { return !game->Shown("AdOverlay"); }, 10.0f));
                ASSERT_TRUE(game->Shown("SecondChancePopup"));
                ASSERT_TRUE(game->Tap("SkipButton"));
                EXPECT_FALSE(game->Shown("SecondChancePopup"));
                break;
            case Answer::CloseVideoEarly:
                ASSERT_TRUE(game->Tap("WatchVideoButton"));
                game->Simulate(1.0f);
                ASSERT_TRUE(game->Tap("AdCloseButton"));
                ASSERT_TRUE(
                    game->RunUntil([&] { return !game->Shown("SecondChancePopup"); }, 1.0f));
                break;
            case Answer::Skip:
                // Locked until its countdown has run: a third of the nine seconds.
                ASSERT_TRUE(game->Tap("SkipButton"));
                EXPECT_TRUE(game->Shown("SecondChancePopup"));
                EXPECT_EQ(game->finalDeaths, 0);
                game->Simulate(3.1f);
                ASSERT_TRUE(game->Tap("SkipButton"));
                EXPECT_FALSE(game->Shown("SecondChancePopup"));
                break;
            case Answer::DoNothing:
                game->Simulate(8.8f);
                EXPECT_TRUE(game->Shown("SecondChancePopup"));
                EXPECT_EQ(game->finalDeaths, 0);
                game->Simulate(0.3f);
                EXPECT_FALSE(game->Shown("SecondChancePopup"));
                break;
            case Answer::NoVideoReady:
                break;
        }
    }

    if (c.revived) {
        EXPECT_EQ(game->finalDeaths, 0);
        EXPECT_TRUE(game->world->player->IsEnabled());
        game->Simulate(0.5f);  // the glide onto the next stretch's lane
        const glm::vec3 p = game->Ball();
        EXPECT_FLOAT_EQ(p.x, game->world->generator->GetLaneColumnByZ(p.z + 0.5f));
        EXPECT_NEAR(DistanceRolledInHalfASecond(), 5.0f, 0.2f);

        // The next death in the run gets no offer.
        HoldUntilDeath();
        game->Step();
        EXPECT_FALSE(game->Shown("SecondChancePopup"));
    }
    EXPECT_EQ(game->finalDeaths, 1);
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == 1; }, 2.0f));
    EXPECT_TRUE(game->Shown("GameOverPopup"));
    EXPECT_FALSE(game->world->ball->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SecondChance,
    ::testing::Values(SecondChanceCase{"WatchedToTheReward", Answer::Watch, true},
                      SecondChanceCase{"SkippedAfterTheReward", Answer::SkipAfterTheReward, true},
                      SecondChanceCase{"VideoClosedBeforeTheReward", Answer::CloseVideoEarly,
                                       false},
                      SecondChanceCase{"Skipped", Answer::Skip, false},
                      SecondChanceCase{"LeftToRunOut", Answer::DoNothing, false},
                      SecondChanceCase{"NoVideoReady", Answer::NoVideoReady, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Game over ----

// Stored best of a case that ties: the score this very run makes.
constexpr int kTheRunsOwnScore = -1;

struct GameOverCase {
    const char* name;
    int levelIndex;
    int shouldSkip;  // -1: never stored
    int storedBest;  // or kTheRunsOwnScore
};

class GameOver : public GameFlows, public ::testing::WithParamInterface<GameOverCase> {
protected:
    static void Store(engine::Prefs& store, const GameOverCase& c, int best) {
        store.SetInt("CurrenLevelKey", c.levelIndex);
        if (c.shouldSkip >= 0) store.SetInt("ShouldSkip", c.shouldSkip);
        store.SetInt("BestScore", best);
    }
    // The score of the case's run, played first in a game of its own: the same launch with
    // the same stores and seed plays the same run.
    static int ScoreOfTheRun(const GameOverCase& c) {
        engine::Prefs store{std::filesystem::path{}};
        Store(store, c, 0);
        AssembledGame scout(store, NoVideos());
        scout.Launch();
        scout.Tap("PrivacyOkButton");
        EXPECT_TRUE(scout.Tap("StartButton"));
        scout.Press();
        EXPECT_TRUE(scout.RunUntil([&] { return scout.deaths > 0; }, 20.0f)) << "the ball never died";
        return scout.world->score->GetScore();
    }
};

TEST_P(GameOver, ShowsTheScoreBesideTheBestKeepsTheBestAndReplaysTheLevel) {
    const GameOverCase& c = GetParam();
    const int storedBest = c.storedBest == kTheRunsOwnScore ? ScoreOfTheRun(c) : c.storedBest;
    Store(prefs, c, storedBest);
    Launch(NoVideos());
    StartPlay();
    HoldUntilDeath();
    const int score = game->world->score->GetScore();
    ASSERT_GT(score, 0);
    if (c.storedBest == kTheRunsOwnScore) {
        ASSERT_EQ(score, storedBest) << "the run is not the one scouted";
    }
    // How far the run got, as the HUD's level bar showed it at the death.
    const float reached = game->Object("LevelProgressBar").GetComponent<engine::Slider>()->Value();
    ASSERT_GT(reached, 0.0f);
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == 1; }, 2.0f));
    EXPECT_EQ(game->TextOf("RunProgressText"), std::to_string(static_cast<int>(reached * 100.0f)) + " % OF LEVEL " +
                                                   std::to_string(c.levelIndex + 1));

    const int best = std::max(score, storedBest);
    EXPECT_TRUE(game->Shown("GameOverPopup"));
    // The mark says the run beat the best; a tie is no new best.
    EXPECT_EQ(game->Shown("NewBestMark"), score > storedBest);
    EXPECT_FALSE(game->Shown("TutorialPanel"));
    EXPECT_EQ(game->TextOf("ScoreValue"), std::to_string(score));
    EXPECT_EQ(game->TextOf("BestValue"), std::to_string(best));
    EXPECT_EQ(prefs.GetInt("BestScore", 0), best);
    EXPECT_FALSE(game->world->ball->ActiveSelf());

    ASSERT_TRUE(game->Tap("ReplayButton"));
    EXPECT_EQ(game->replays, 1);
    EXPECT_FALSE(game->Shown("GameOverPopup"));
    EXPECT_FALSE(game->Shown("MenuPopup"));
    EXPECT_TRUE(game->world->ball->ActiveSelf());
    EXPECT_NEAR(game->Ball().z, -5.0f, 0.11f);
    EXPECT_EQ(game->world->score->GetScore(), 0);
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), c.levelIndex);
    // Playable at once, without the start screen.
    EXPECT_NEAR(DistanceRolledInHalfASecond(), 5.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Runs, GameOver,
                         ::testing::Values(GameOverCase{"NewBestAfterTheTutorialWasSkipped", 0, 1,
                                                        0},
                                           GameOverCase{"BestKeptOnTheFourthLevel", 3, -1, 100000},
                                           GameOverCase{"BestTiedIsNoNewBest", 3, 1, kTheRunsOwnScore}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The animated tutorial of the first levels ----

TEST_F(GameFlows, TutorialReplacesTheGameOverScreenOnTheFirstLevelsUntilSkipped) {
    Launch(NoVideos());
    StartPlay();

    // OK replays at once, and the tutorial comes back at the next death.
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        HoldUntilDeath();
        ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == death; }, 2.0f));
        EXPECT_TRUE(game->Shown("TutorialPanel"));
        EXPECT_FALSE(game->Shown("GameOverPopup"));
        const char* button = death == 1 ? "TutorialOkButton" : "TutorialSkipButton";
        ASSERT_TRUE(game->Tap(button));
        EXPECT_FALSE(game->Shown("TutorialPanel"));
        EXPECT_EQ(game->replays, death);
        EXPECT_TRUE(game->world->ball->ActiveSelf());  // back from its explosion
        EXPECT_NEAR(game->Ball().z, -5.0f, 0.11f);
        EXPECT_TRUE(HintShown());
    }
    EXPECT_EQ(prefs.GetInt("ShouldSkip", 0), 1);

    // Skipped: the game-over screen from now on.
    HoldUntilDeath();
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == 3; }, 2.0f));
    EXPECT_FALSE(game->Shown("TutorialPanel"));
    EXPECT_TRUE(game->Shown("GameOverPopup"));
}

// ---- The rating prompt ----

enum class RateAnswer { Later, Accept, DeclineThenSend, DeclineTwice };

struct RateCase {
    const char* name;
    RateAnswer answer;
    int storedCountAfter;
    std::vector<std::string> storePages;
    std::vector<std::string> mails;
};

class RatePrompt : public GameFlows, public ::testing::WithParamInterface<RateCase> {
protected:
    std::string PromptText(const char* which) const {
        engine::SceneObject* card = game->Object("RateUsPrompt").FindChild("Card");
        return card->FindChild(which)->GetComponent<engine::Text>()->GetText();
    }
};

// Two wins of the levels shown as 1, 3, 5 ... were counted before this launch; the third
// opens the prompt as the ball reaches the finish line.
TEST_P(RatePrompt, OpensOnTheThirdCountedWinAndEachAnswerDoesItsPart) {
    const RateCase& c = GetParam();
    prefs.SetInt("SessionFinishedCount", 2);
    Launch();
    StartPlay();
    game->Steer(true);
    ASSERT_TRUE(game->RunUntil([&] { return game->finishes == 1; }, 60.0f));
    game->Steer(false);
    ASSERT_TRUE(game->Shown("RateUsPrompt"));
    EXPECT_EQ(prefs.GetInt("SessionFinishedCount", 0), 3);
    EXPECT_EQ(PromptText("Title"), GameData().Text("screens._rateUsTitle"));
    EXPECT_TRUE(game->Shown("RateLaterButton"));

    switch (c.answer) {
        case RateAnswer::Later:
            ASSERT_TRUE(game->Tap("RateLaterButton"));
            break;
        case RateAnswer::Accept:
            ASSERT_TRUE(game->Tap("RateAcceptButton"));
            break;
        case RateAnswer::DeclineThenSend:
        case RateAnswer::DeclineTwice:
            ASSERT_TRUE(game->Tap("RateDeclineButton"));
            // The same prompt asks for feedback instead, without its later button.
            EXPECT_TRUE(game->Shown("RateUsPrompt"));
            EXPECT_EQ(PromptText("Title"), GameData().Text("screens._feedbackTitle"));
            EXPECT_EQ(PromptText("Message"), GameData().Text("screens._feedbackMessage"));
            EXPECT_FALSE(game->Shown("RateLaterButton"));
            ASSERT_TRUE(game->Tap(c.answer == RateAnswer::DeclineThenSend ? "RateAcceptButton"
                                                                          : "RateDeclineButton"));
            break;
    }
    EXPECT_FALSE(game->Shown("RateUsPrompt"));
    EXPECT_EQ(prefs.GetInt("SessionFinishedCount", 0), c.storedCountAfter);
    EXPECT_EQ(game->store.links, c.storePages);
    EXPECT_EQ(game->urls.urls, c.mails);

    // The level-complete screen came up behind it all the same.
    ASSERT_TRUE(game->RunUntil([&] { return game->levelUps == 1; }, 5.0f));
    EXPECT_TRUE(game->Shown("LevelUpPopup"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RatePrompt,
    ::testing::Values(RateCase{"LaterCountsAgainFromZero", RateAnswer::Later, 0, {}, {}},
                      RateCase{"AcceptOpensTheStorePage",
                               RateAnswer::Accept,
                               3,
                               {"market://details?id=com.brickroll.game"},
                               {}},
                      RateCase{"DeclineThenSendOpensTheFeedbackMail",
                               RateAnswer::DeclineThenSend,
                               3,
                               {},
                               {"mailto:feedback@brickroll.example?subject=Brickroll%20feedback"}},
                      RateCase{"DeclineTwiceOpensNothing", RateAnswer::DeclineTwice, 3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Haptics ----

TEST_F(GameFlows, HapticsSwitchIsStoredAndKeptAtTheNextLaunch) {
    Launch();
    const auto& toggle = *game->Object("VibrationToggle").GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(game->haptics.calls.empty());  // loading the setting is silent

    // Off is silent; back on confirms with a light vibration.
    ASSERT_TRUE(game->Tap("VibrationToggle"));
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", 1), 0);
    EXPECT_TRUE(game->haptics.calls.empty());
    ASSERT_TRUE(game->Tap("VibrationToggle"));
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", 0), 1);
    EXPECT_EQ(game->haptics.calls, (std::vector<std::int64_t>{30}));
    ASSERT_TRUE(game->Tap("VibrationToggle"));
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", 1), 0);

    // Off at the next launch: no vibration for rows, nor for the game over.
    Launch(NoVideos());
    EXPECT_FALSE(game->Object("VibrationToggle").GetComponent<engine::Toggle>()->IsOn());
    StartPlay();
    HoldUntilDeath();
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == 1; }, 2.0f));
    EXPECT_TRUE(game->haptics.calls.empty());
}

TEST_F(GameFlows, HapticsOnVibrateLightlyForEachRowAndHeavilyAtTheGameOver) {
    Launch(NoVideos());
    StartPlay();
    HoldUntilDeath();
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers == 1; }, 2.0f));
    const std::vector<std::int64_t>& calls = game->haptics.calls;
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls.back(), 150);
    EXPECT_TRUE(
        std::all_of(calls.begin(), calls.end() - 1, [](std::int64_t ms) { return ms == 30; }));
}

// ---- Privacy notice ----

TEST_F(GameFlows, PrivacyNoticeShowsUntilAcceptedOnceAndSendsTheConsentThen) {
    Launch();
    EXPECT_TRUE(game->Shown("PrivacyNotice"));
    ASSERT_TRUE(game->Tap("PrivacyPolicyButton"));
    EXPECT_EQ(game->urls.urls,
              (std::vector<std::string>{GameData().Text("screens.privacyPolicyLink")}));
    EXPECT_TRUE(game->Shown("PrivacyNotice"));
    EXPECT_EQ(game->Ads().UserConsent(), "");

    ASSERT_TRUE(game->Tap("PrivacyOkButton"));
    EXPECT_FALSE(game->Shown("PrivacyNotice"));
    EXPECT_EQ(prefs.GetInt("DontShowPPPopup", 0), 1);
    EXPECT_EQ(game->Ads().UserConsent(), "true");
    EXPECT_EQ(game->Ads().AgeRestrictedUser(), "false");

    // The next launch starts without it and does not send the consent again.
    Launch();
    EXPECT_FALSE(game->Shown("PrivacyNotice"));
    EXPECT_EQ(game->Ads().UserConsent(), "");
}

}  // namespace
