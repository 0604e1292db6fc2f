// SPDX-License-Identifier: MIT
// Analytics reports of a play session: level starts, failures and completions with their
// durations, level-ups, and the session report when the app goes to the background.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/common/IAnalyticsA.h"
#include "game/common/IAnalyticsB.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/GameManager.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

// Both services write into one list, so that the order across them shows.
class RecordingAnalytics : public game::IAnalyticsA, public game::IAnalyticsB {
public:
    void Initialise() override { lines.push_back("A initialise"); }
    void ProgressionEvent(game::ProgressionStatus status, std::string_view name) override {
        // A status that is neither Start nor Complete is written as "fail".
        const char* s = status == game::ProgressionStatus::Start      ? "start"
                        : status == game::ProgressionStatus::Complete ? "complete"
                                                                      : "fail";
        lines.push_back(std::string("A ") + s + " " + std::string(name));
    }
    void DesignEvent(std::string_view eventName) override { lines.push_back("A design " + std::string(eventName)); }
    void StartProgressionEvent(std::string_view location, const game::ProgressionEventParams& p) override {
        lines.push_back("B start " + std::string(location) + Params(p));
    }
    void EndProgressionEvent(std::string_view location, const game::ProgressionEventParams& p) override {
        lines.push_back("B end " + std::string(location) + Params(p));
    }
    void LevelUp(int level) override { lines.push_back("B levelUp " + std::to_string(level)); }

    // Writes the parameters in a fixed order with the duration last, so that a test can cut the
    // seconds off behind the last '='. Difficulty 4, source Level_5, not completed and 5 s give "
    // d=4 src=Level_5 ok=0 s=5".
    static std::string Params(const game::ProgressionEventParams& p) {
        return " d=" + std::to_string(p.difficulty) + " src=" + p.source + " ok=" + (p.successfulCompletion ? "1" : "0") +
               " s=" + std::to_string(p.duration);
    }
    std::vector<std::string> lines;
};

// A test calls Build() first and then Begin() or StartPlay(), because the prefs and the manager's
// links have to be in place before the scene starts. The reports are then provoked by driving the
// scene, and Take() cuts the recorded list into the part that belongs to each step.
class AnalyticsSession : public testing_support::SceneFixture {
protected:
    GameScene g;
    RecordingAnalytics analytics;
    game::AnalyticsManager* manager = nullptr;

    // storedLevel is an index counted from 0, so 4 is reported as Level_5. A 0 for either argument
    // writes nothing under that key.
    void Build(int storedLevel = 0, int sessionIndex = 0) {
        engine::Random::Seed(11);
        g = GameSceneBuilder::Build(scene);
        if (storedLevel) g.prefs->SetInt("CurrenLevelKey", storedLevel);
        if (sessionIndex) g.prefs->SetInt("SessionIndex", sessionIndex);
        manager = &scene.CreateObject("Analytics").AddComponent<game::AnalyticsManager>();
        manager->_gameManager = g.gameManager;
        manager->_levelManager = g.levelManager;
        manager->_analyticsA = &analytics;
        manager->_analyticsB = &analytics;
        g.player->PlayerHitFinishLineEvent.Subscribe([this](float) { finished = true; });
    }
    // The frame before the tap builds the level. A failed ASSERT in a helper leaves just the
    // helper, and the calling test runs on.
    void StartPlay() {
        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
    }
    void RollToFinish() {
        // Cleared first, because the flag stays true after an earlier finish and would end the
        // loop at once.
        finished = false;
        Press();
        // The limit of 3600 frames, a minute at 60 frames a second, turns a stuck ball into a
        // failure instead of an endless loop.
        for (int i = 0; i < 60 * 60 && !finished; ++i) Step();
        Release();
        ASSERT_TRUE(finished) << "the ball never reached the finish line";
        // The popup opens some time after the finish, when the game has slowed down. Waiting for
        // it makes sure that the level-up line is in the list too.
        for (int i = 0; i < 60 * 5 && !g.levelUpPopup->ActiveSelf(); ++i) Step();
        ASSERT_TRUE(g.levelUpPopup->ActiveSelf());
    }
    // The ball's death is final; the game-over event comes 1.5 s later.
    void DieAndWaitForGameOver() {
        g.dying->PlayerDeadEvent.Invoke();
        g.player->OnPlayerDead();
        // Runs just past the 1.5 s delay, so that the event is in and little further play time is
        // counted.
        Simulate(1.6f);
    }
    // Lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with an empty vector hands the lines over and empties the recorder in one step.
        out.swap(analytics.lines);
        return out;
    }
    bool finished = false;
};

// The end line carries the seconds although the level clock reads 0 afterwards, so the duration
// has to be taken before the clock is reset.
TEST_F(AnalyticsSession, ALevelWonReportsItsCompletionWithItsDurationThenTheLevelUp) {
    Build();
    Begin();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A initialise"}));
    Step();
    // The first level build is the first start, before the start button.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B start Level_1 d=0 src=Level_1 ok=0 s=0", "A start Level_1"}));
    ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
    Simulate(2.0f);
    RollToFinish();
    const float levelTime = manager->LevelSessionDuration();
    EXPECT_EQ(levelTime, 0.0f) << "the completion resets the level clock";

    const std::vector<std::string> lines = Take();
    ASSERT_EQ(lines.size(), 3u);
    // Level time ran from the first frame: 2 s of waiting plus the roll.
    const std::string& end = lines[0];
    // rfind with position 0 can match at the start only, which makes this a starts-with check that
    // leaves the seconds open.
    EXPECT_EQ(end.rfind("B end Level_1 d=0 src=Level_1 ok=1 s=", 0), 0u) << end;
    const int seconds = std::stoi(end.substr(end.rfind('=') + 1));
    EXPECT_GE(seconds, 3);
    EXPECT_EQ(lines[1], "A complete Level_1");
    // Winning index 0 moves the player to index 1, which is reported as level 2.
    EXPECT_EQ(lines[2], "B levelUp 2");

    // On the level-complete screen the game stands still, and so do both clocks.
    const float playTime = manager->GameSessionDuration();
    Simulate(3.0f);
    EXPECT_EQ(manager->GameSessionDuration(), playTime);

    g.gameManager->NextLevelStart();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B start Level_2 d=1 src=Level_2 ok=0 s=0", "A start Level_2"}));
}

TEST_F(AnalyticsSession, AFailedLevelReportsItsFailureWithTheRecordOfItsStartAndARestartStartsAfresh) {
    // Level 5 of the player's count is index 4.
    Build(4);
    StartPlay();
    // Drops the initialise and start lines, so that lines[0] below is the failure.
    Take();
    Simulate(3.5f);
    DieAndWaitForGameOver();
    const std::vector<std::string> lines = Take();
    ASSERT_EQ(lines.size(), 2u);
    // 3.5 s of play and the 1.5 s before the game-over screen, in whole seconds.
    EXPECT_EQ(lines[0], "B end Level_5 d=4 src=Level_5 ok=0 s=5");
    EXPECT_EQ(lines[1], "A fail Level_5");
    EXPECT_EQ(manager->LevelSessionDuration(), 0.0f);

    // Play time keeps counting on the game-over screen.
    const float playTime = manager->GameSessionDuration();
    Simulate(1.0f);
    // The margin of 0.02 s is a little over one frame at 60 frames a second.
    EXPECT_NEAR(manager->GameSessionDuration(), playTime + 1.0f, 0.02f);
    EXPECT_EQ(manager->LevelSessionDuration(), 0.0f);

    g.gameManager->ReplayLevel();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B start Level_5 d=4 src=Level_5 ok=0 s=0", "A start Level_5"}));
    Simulate(1.2f);
    DieAndWaitForGameOver();
    // 1.2 s and the 1.5 s delay make 2.7 s, reported as 2: the fraction is dropped, not rounded.
    // The 5 s of the first attempt are not in it.
    EXPECT_EQ(Take()[0], "B end Level_5 d=4 src=Level_5 ok=0 s=2");
}

TEST_F(AnalyticsSession, GoingToTheBackgroundReportsTheNumberedSessionAndCountsOn) {
    // The log is reached through static calls and outlives a scene, so an entry left by an earlier
    // test could satisfy the search below.
    engine::Log::ClearRecent();
    Build();
    StartPlay();
    Simulate(10.0f);
    Take();
    scene.SetApplicationInBackground(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A design Session_1:30"}));
    // The prefs hold the number of the next session. Build() stored none here, so the first report
    // is session 1 and 2 is written.
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), 2);
    EXPECT_EQ(manager->GameSessionDuration(), 0.0f);
    const std::vector<std::string> log = engine::Log::Recent();
    EXPECT_NE(std::find(log.begin(), log.end(), "Session_1:30"), log.end());

    // Coming back reports nothing; the next time in the background reports the next session.
    scene.SetApplicationInBackground(false);
    EXPECT_TRUE(Take().empty());
    Simulate(31.0f);
    scene.SetApplicationInBackground(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A design Session_2:60"}));
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), 3);
}

// Pausing and going to the background are separate signals. Pausing, resuming and quitting add no
// line, not even a failure for the unfinished level, and the number stays 3 both in the prefs and
// in the manager.
TEST_F(AnalyticsSession, ThePauseScreenAndQuittingAreNoSession) {
    Build(0, 3);
    StartPlay();
    Simulate(4.0f);
    Take();
    // The pause screen stops the game, twice; the game is quit from it.
    for (int i = 0; i < 2; ++i) {
        scene.SetApplicationPaused(true);
        Simulate(1.0f);
        scene.SetApplicationPaused(false);
        Simulate(1.0f);
    }
    scene.SetApplicationPaused(true);
    scene.Quit();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), 3);
    EXPECT_EQ(manager->GameSessionIndex(), 3);
}

// An open pause screen does not hold back the background report: 4 s of play give 30, and the
// stored number moves from 3 to 4.
TEST_F(AnalyticsSession, LeavingTheAppWhileThePauseScreenIsOpenIsASession) {
    Build(0, 3);
    StartPlay();
    Simulate(4.0f);
    Take();
    scene.SetApplicationPaused(true);
    scene.SetApplicationInBackground(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A design Session_3:30"}));
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), 4);
}

TEST_F(AnalyticsSession, TheSessionNumberCarriesOverFromTheLastLaunch) {
    Build(0, 7);
    Begin();
    scene.SetApplicationInBackground(true);
    // No frame has run, yet a play time of 0 is still named 30. The list also holds the lines
    // since Begin(), hence back().
    EXPECT_EQ(analytics.lines.back(), "A design Session_7:30");
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), 8);
}

TEST_F(AnalyticsSession, TheSessionNumberStopsAtTheTopOfItsRangeInsteadOfWrappingRound) {
    Build(0, INT_MAX);
    Begin();
    scene.SetApplicationInBackground(true);
    EXPECT_EQ(analytics.lines.back(), "A design Session_2147483647:30");
    // Adding 1 to INT_MAX would overflow a signed int, so the stored number stays as it is.
    EXPECT_EQ(g.prefs->GetInt("SessionIndex", 1), INT_MAX);
}

// An exact multiple moves on to the next one: 30 s gives 60 and 3600 s gives 3630. The function is
// called without a manager, so no scene is needed.
TEST(AnalyticsSessionName, PlayTimeIsRoundedUpToTheNextMultipleOfThirtySeconds) {
    struct Case {
        float seconds;
        const char* name;
    };
    const Case cases[] = {{0.0f, "Session_3:30"},   {10.0f, "Session_3:30"}, {29.9f, "Session_3:30"},
                          {30.0f, "Session_3:60"},  {75.0f, "Session_3:90"}, {89.99f, "Session_3:90"},
                          {3600.0f, "Session_3:3630"}};
    for (const Case& c : cases) EXPECT_EQ(game::AnalyticsManager::SessionEventName(3, c.seconds), c.name) << c.seconds;
}

}  // namespace
