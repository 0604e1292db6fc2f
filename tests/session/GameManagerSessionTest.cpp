// SPDX-License-Identifier: MIT
// A play session driven through its sequences: start, win and slow-down, next level,
// game over with the tutorial or the game-over screen, and replay.
#include <algorithm>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Curve.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/CameraShake.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/level/Grid.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/ScoreManager.h"
#include "game/services/AdsManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

class Session : public testing_support::SceneFixture {
protected:
    GameScene g;
    double finishedAt = -1.0;  // real time at which the ball touched the finish line

    void SetUp() override {
        engine::Random::Seed(7);
        g = GameSceneBuilder::Build(scene);
        for (const char* name : {"GameStart", "GameOver", "ReplayLevel", "StartNextLevel", "LevelUp"}) {
            engine::Event<>& e = EventOf(name);
            e.Subscribe(Recorder(name));
        }
        g.player->PlayerHitFinishLineEvent.Subscribe([this](float) {
            finishedAt = time().UnscaledTime();
            Record("Finish");
        });
    }

    engine::Event<>& EventOf(const std::string& name) {
        game::GameManager& gm = *g.gameManager;
        if (name == "GameStart") return gm.GameStartEvent;
        if (name == "GameOver") return gm.GameOverEvent;
        if (name == "ReplayLevel") return gm.ReplayLevelEvent;
        if (name == "StartNextLevel") return gm.StartNextLevelEvent;
        return gm.LevelUpEvent;
    }

    int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
    int StoredLevel() const { return g.prefs->GetInt("CurrenLevelKey", 0); }
    float BallZ() const { return g.ball->GetTransform().Position().z; }

    // First frame, then the start button.
    void StartPlay() {
        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
    }
    // Holds the finger until the ball touches the finish line.
    void RollToFinish() {
        const int before = Count("Finish");
        Press();
        for (int i = 0; i < 60 * 30 && Count("Finish") == before; ++i) Step();
        ASSERT_EQ(Count("Finish"), before + 1) << "the ball never reached the finish line";
    }
    // A hazard held the ball too long and no second chance is taken: the ball stops taking
    // input, then its death is final.
    void Die() {
        g.dying->PlayerDeadEvent.Invoke();
        g.player->OnPlayerDead();
    }
    // Runs frames until the level-complete screen shows.
    void WaitForLevelComplete() {
        for (int i = 0; i < 60 * 5 && !g.levelUpPopup->ActiveSelf(); ++i) Step();
        ASSERT_TRUE(g.levelUpPopup->ActiveSelf());
    }
};

TEST_F(Session, FirstFrameBuildsTheLevelAndWaitsForTheStartButton) {
    Begin();
    Step();
    EXPECT_EQ(time().TargetFrameRate(), 60);
    EXPECT_EQ(events, (std::vector<std::string>{"GameStart"}));
    EXPECT_FALSE(g.player->IsEnabled());
    EXPECT_GT(g.generator->LevelEndIndex(), 0);
    // The ball waits on the safe lane, the camera at the same depth.
    EXPECT_FLOAT_EQ(g.ball->GetTransform().Position().x, g.generator->GetLaneColumnByZ(-5.0f));
    EXPECT_NEAR(BallZ(), -5.0f, 0.1f + 1e-5f);
    EXPECT_NEAR(g.camera->GetTransform().Position().z, -5.0f, 0.1f + 1e-5f);

    // Holding the finger before the start button moves nothing.
    Press();
    Step(30);
    EXPECT_NEAR(BallZ(), -5.0f, 0.1f + 1e-5f);
    Release();
    Step();

    ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
    EXPECT_TRUE(g.player->IsEnabled());
    EXPECT_EQ(g.ads->LoadRequestCount(), 1);
    EXPECT_FALSE(g.startButton->Object().ActiveInHierarchy());
}

TEST_F(Session, WinSlowsTheGameToAStandstillAndStoresTheNextLevel) {
    StartPlay();
    RollToFinish();
    EXPECT_FALSE(g.player->IsEnabled());
    EXPECT_FALSE(g.cameraShake->IsEnabled());
    EXPECT_EQ(g.ads->LoadRequestCount(), 2);

    // Record the time scale frame by frame until the level-complete screen shows.
    struct Sample {
        double sinceFinish;
        float timeScale;
        float fixedStep;
    };
    std::vector<Sample> samples;
    double levelUpAt = -1.0;
    int storedBeforeLevelUp = -1;
    g.gameManager->LevelUpEvent.Subscribe([&] {
        levelUpAt = time().UnscaledTime() - finishedAt;
        storedBeforeLevelUp = StoredLevel();
    });
    while (!g.levelUpPopup->ActiveSelf() && samples.size() < 400) {
        Step();
        samples.push_back({time().UnscaledTime() - finishedAt, time().TimeScale(), time().FixedDeltaTime()});
        if (samples.back().sinceFinish < 1.9) {
            EXPECT_EQ(StoredLevel(), 0);
        }
    }
    ASSERT_TRUE(g.levelUpPopup->ActiveSelf());

    float previous = 1.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // Full speed for 1.5 s, then down to a standstill within the next 0.5 s.
        if (s.sinceFinish <= 1.5) {
            EXPECT_FLOAT_EQ(s.timeScale, 1.0f) << "at " << s.sinceFinish;
        }
        EXPECT_LE(s.timeScale, previous);
        previous = s.timeScale;
        // Physics keeps its steps per scaled second: the step set in a frame goes with
        // the time scale that applies from the next frame.
        const float nextScale = i + 1 < samples.size() ? samples[i + 1].timeScale : 0.0f;
        EXPECT_FLOAT_EQ(s.fixedStep, 0.02f * nextScale) << "at " << s.sinceFinish;
    }
    // Eased out: most of the slowing happens early.
    const auto quarter = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.sinceFinish >= 1.5 + 0.125; });
    ASSERT_NE(quarter, samples.end());
    EXPECT_LT(quarter->timeScale, 0.7f);

    EXPECT_NEAR(levelUpAt, 2.0, 2.5 / 60.0);
    EXPECT_EQ(storedBeforeLevelUp, 1);  // stored before the event goes out
    EXPECT_EQ(g.levelManager->CurrentLevelIndex(), 1);
    EXPECT_TRUE(g.cameraShake->IsEnabled());
    EXPECT_EQ(Count("LevelUp"), 1);

    // The level-complete screen stands still: exactly 0, no physics, no scaled time.
    Step();
    EXPECT_EQ(time().TimeScale(), 0.0f);
    EXPECT_EQ(time().FixedDeltaTime(), 0.0f);
    const double scaled = time().TimeSinceStart();
    const float z = BallZ();
    Step(120);
    EXPECT_EQ(time().TimeSinceStart(), scaled);
    EXPECT_FLOAT_EQ(BallZ(), z);
    EXPECT_EQ(Count("LevelUp"), 1);
}

TEST_F(Session, NextLevelStartsWhereTheFinishedOneEndedAndSpeedsBackUp) {
    StartPlay();
    RollToFinish();
    WaitForLevelComplete();
    Release();
    Step();
    const int waitingStart = g.generator->NextLevelStartIndex() - 1;
    const std::vector<int> waitingPath = g.generator->NextSafePath();
    const float ballZ = BallZ();
    std::vector<float> progress;
    g.generator->ProgressUpdatedEvent.Subscribe([&](float p) { progress.push_back(p); });
    const std::size_t vibrations = g.haptics->calls.size();
    const int score = g.score->GetScore();

    // The screen's control closes it and starts the next level.
    g.levelUpPopup->SetActive(false);
    g.gameManager->NextLevelStart();
    EXPECT_EQ(events.back(), "StartNextLevel");
    EXPECT_TRUE(g.player->IsEnabled());
    EXPECT_EQ(g.generator->LevelStartIndex(), waitingStart);
    EXPECT_EQ(g.generator->SafePath(), waitingPath);
    // One progress event of 0: a light vibration and 5 points.
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));
    ASSERT_EQ(g.haptics->calls.size(), vibrations + 1);
    EXPECT_EQ(g.haptics->calls.back(), 30);
    EXPECT_EQ(g.score->GetScore(), score + 5);
    // The ball is not moved back; the ground follows it.
    EXPECT_FLOAT_EQ(BallZ(), ballZ);
    EXPECT_FLOAT_EQ(g.ground->GetTransform().Position().z, ballZ);
    const float laneX = g.generator->GetLaneColumnByZ(ballZ + 0.5f);

    // Back to normal speed in half a second of real time, eased in.
    std::vector<float> scales;
    for (int i = 0; i < 35; ++i) {
        Step();
        scales.push_back(time().TimeScale());
    }
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end()));
    EXPECT_LT(scales[14], 0.3f);  // a quarter of the way after half the time
    EXPECT_EQ(scales[31], 1.0f);
    EXPECT_FLOAT_EQ(time().FixedDeltaTime(), 0.02f);
    // Meanwhile the ball has glided onto the new level's lane.
    Step(30);
    EXPECT_NEAR(g.ball->GetTransform().Position().x, laneX, 0.2f + 1e-5f);

    // The next level plays on and is won in turn.
    RollToFinish();
    WaitForLevelComplete();
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Count("LevelUp"), 2);
}

// With the level length rising with the index (3 s, 12 s, 21 s, 30 s for indices 0 to 3),
// the grids show which index each level was built for.
TEST_F(Session, NextLevelBuiltBehindIsTheAdvancedIndexPlusOne) {
    g.levelManager->_maxLevelCount = 4;
    g.levelManager->_durationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    auto rows = [](const game::Grid* grid) { return grid->RowCount(); };
    StartPlay();
    // A level of d seconds has 10 d rows, plus up to one stretch of overshoot.
    EXPECT_GE(rows(g.generator->BrickGrid()), 31);
    EXPECT_LE(rows(g.generator->BrickGrid()), 60);
    EXPECT_GE(rows(g.generator->NextBrickGrid()), 121);
    EXPECT_LE(rows(g.generator->NextBrickGrid()), 150);
    const game::Grid* waiting = g.generator->NextBrickGrid();

    RollToFinish();
    WaitForLevelComplete();
    g.levelUpPopup->SetActive(false);
    g.gameManager->NextLevelStart();
    EXPECT_EQ(g.generator->BrickGrid(), waiting);
    EXPECT_GE(rows(g.generator->NextBrickGrid()), 211);
    EXPECT_LE(rows(g.generator->NextBrickGrid()), 240);
    EXPECT_EQ(g.levelManager->CurrentLevelIndex(), 1);
}

TEST_F(Session, ControlsHintShowsWheneverALevelIsReadyAndHidesAtTheNextTouch) {
    StartPlay();
    EXPECT_TRUE(g.controlsHint->IsEnabled());  // the button's own touch does not hide it
    Press();
    Step();
    EXPECT_FALSE(g.controlsHint->IsEnabled());
    RollToFinish();
    WaitForLevelComplete();
    g.levelUpPopup->SetActive(false);
    g.gameManager->NextLevelStart();
    EXPECT_TRUE(g.controlsHint->IsEnabled());
    Release();
    Step();
    EXPECT_TRUE(g.controlsHint->IsEnabled());
    Press();
    Step();
    EXPECT_FALSE(g.controlsHint->IsEnabled());
    Die();
    Step(91);
    g.gameManager->ReplayLevel();
    EXPECT_TRUE(g.controlsHint->IsEnabled());
}

TEST_F(Session, EveryProgressEventVibratesLightly) {
    StartPlay();
    int progressEvents = 0;
    g.generator->ProgressUpdatedEvent.Subscribe([&](float) { ++progressEvents; });
    RollToFinish();
    const auto light = std::count(g.haptics->calls.begin(), g.haptics->calls.end(), 30);
    EXPECT_GT(progressEvents, 30);
    EXPECT_EQ(light, progressEvents);
    EXPECT_EQ(g.score->GetScore(), 5 * progressEvents);
}

TEST_F(Session, TheCountTowardTheRatingPromptStopsAtTheTopOfItsRange) {
    g.prefs->SetInt("SessionFinishedCount", INT_MAX);
    StartPlay();
    g.player->PlayerHitFinishLineEvent.Invoke(0.5f);
    EXPECT_EQ(g.prefs->GetInt("SessionFinishedCount", 0), INT_MAX);
}

struct RateCase {
    int levelIndex;
    int counted;
};

class RatePrompt : public Session, public ::testing::WithParamInterface<RateCase> {};

// Wins of the levels shown as 1, 3, 5 ... count toward the rating prompt.
TEST_P(RatePrompt, CountsWinsOfEvenLevelIndices) {
    g.prefs->SetInt("CurrenLevelKey", GetParam().levelIndex);
    StartPlay();
    g.player->PlayerHitFinishLineEvent.Invoke(0.5f);
    EXPECT_EQ(g.prefs->GetInt("SessionFinishedCount", 0), GetParam().counted);
    WaitForLevelComplete();
    EXPECT_EQ(StoredLevel(), GetParam().levelIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(Indices, RatePrompt, ::testing::Values(RateCase{0, 1}, RateCase{1, 0}, RateCase{2, 1}));

TEST_F(Session, DeathOnAnEarlyLevelShowsTheTutorialWhichReplaysAtOnce) {
    StartPlay();
    Press();
    Step(60);
    Die();
    EXPECT_FALSE(g.player->IsEnabled());
    Step(60 + 29);  // just under 1.5 s
    EXPECT_EQ(Count("GameOver"), 0);
    Step(2);
    EXPECT_EQ(Count("GameOver"), 1);
    EXPECT_TRUE(g.tutorialPanel->ActiveSelf());
    EXPECT_FALSE(g.gameOverPopup->ActiveSelf());
    EXPECT_TRUE(g.ball->ActiveSelf());
    EXPECT_TRUE(g.player->IsEnabled());
    EXPECT_EQ(g.haptics->calls.back(), 150);
    EXPECT_EQ(time().TimeScale(), 1.0f);

    events.clear();
    ASSERT_TRUE(g.ui->Tap(g.tutorialOkButton->Object()));
    EXPECT_EQ(events, (std::vector<std::string>{"GameStart", "ReplayLevel"}));
    EXPECT_FALSE(g.tutorialPanel->ActiveSelf());
    EXPECT_NEAR(BallZ(), -5.0f, 0.1f + 1e-5f);
}

TEST_F(Session, GameOverScreenThenReplayRebuildsTheSameLevelAfresh) {
    g.prefs->SetInt("ShouldSkip", 1);
    StartPlay();
    Press();
    Step(90);
    const std::vector<int> pathBefore = g.generator->SafePath();
    ASSERT_GT(g.score->GetScore(), 0);
    Die();
    Step(91);
    EXPECT_EQ(Count("GameOver"), 1);
    EXPECT_TRUE(g.gameOverPopup->ActiveSelf());
    EXPECT_TRUE(g.menuPopup->ActiveSelf());
    EXPECT_FALSE(g.menuButton->IsEnabled());
    EXPECT_FALSE(g.menuPopup->GetComponent<engine::Image>()->CatchesTouches());
    EXPECT_FALSE(g.ball->ActiveSelf());
    EXPECT_FALSE(g.tutorialPanel->ActiveSelf());
    EXPECT_TRUE(g.player->IsEnabled());

    events.clear();
    g.gameManager->ReplayLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"GameStart", "ReplayLevel"}));
    EXPECT_EQ(g.levelManager->CurrentLevelIndex(), 0);
    EXPECT_EQ(g.score->GetScore(), 0);
    EXPECT_TRUE(g.ball->ActiveSelf());
    EXPECT_NEAR(BallZ(), -5.0f, 0.1f + 1e-5f);
    EXPECT_NE(g.generator->SafePath(), pathBefore);  // new random stretches
    EXPECT_EQ(g.generator->LevelStartIndex(), 0);

    // Playable at once, without the start button.
    Release();
    Step();
    RollToFinish();
}

}  // namespace
