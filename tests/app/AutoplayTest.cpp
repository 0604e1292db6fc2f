// SPDX-License-Identifier: MIT
// The bot: its view of hazards, its decision to roll, and whole runs of the real game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/PlayRecord.h"
#include "app/Progress.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using app::ClearToRoll;
using app::Footprint;
using app::HazardForecast;
using app::HazardReach;
using app::HazardView;
using app::RollQuery;

// ---- Geometry ----

struct TouchCase {
    const char* what;
    Footprint footprint;
    glm::vec2 point;
    bool touches;
};

TEST(AutoplayGeometry, DiscAgainstRectangle) {
    const Footprint square{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}};
    // A bar lying along z: its first half extent runs along the z axis
    const Footprint bar{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.5f, 0.15f}};
    const TouchCase cases[] = {
        {"beside a face, just inside", square, {1.2f, 0.0f}, true},
        {"beside a face, just outside", square, {1.25f, 0.0f}, false},
        {"off a corner, inside", square, {0.98f, 0.98f}, true},
        {"off a corner, outside (a box test would say yes)", square, {1.05f, 1.05f}, false},
        {"centre inside", square, {0.1f, -0.2f}, true},
        {"beside a turned bar", bar, {0.8f, 0.0f}, true},
        {"clear of a turned bar's side", bar, {0.9f, 0.0f}, false},
        {"past a turned bar's end", bar, {0.0f, 2.25f}, false},
        {"at a turned bar's end", bar, {0.0f, 2.15f}, true},
    };
    for (const TouchCase& c : cases)
        EXPECT_EQ(app::Touches(c.footprint, c.point, 0.72f), c.touches) << c.what;
}

TEST(AutoplayGeometry, ReachOfSlidersAndBars) {
    HazardReach strip;
    strip.kind = HazardReach::Kind::Strip;
    strip.z = 10.0f;
    strip.halfDepth = 0.45f;
    EXPECT_TRUE(strip.Covers({-3.5f, 9.0f}, 0.72f)) << "a slider reaches every lane of its row";
    EXPECT_TRUE(strip.Covers({3.5f, 11.1f}, 0.72f));
    EXPECT_FALSE(strip.Covers({0.0f, 8.8f}, 0.72f));

    // A bar pivoting at x = 0 that swings over the +x side, 3 long
    HazardReach bar;
    bar.kind = HazardReach::Kind::HalfDisc;
    bar.pivot = {0.0f, 20.0f};
    bar.middle = {1.0f, 0.0f};
    bar.radius = 3.0f;
    bar.halfWidth = 0.15f;
    EXPECT_TRUE(bar.Covers({2.0f, 22.0f}, 0.72f));
    EXPECT_TRUE(bar.Covers({0.5f, 16.5f}, 0.72f)) << "its tip at rest behind the pivot";
    EXPECT_FALSE(bar.Covers({-1.0f, 20.0f}, 0.72f)) << "the side it never swings over";
    EXPECT_FALSE(bar.Covers({3.0f, 23.0f}, 0.72f)) << "beyond its length";
}

// ---- Forecast ----

Footprint At(float x) {
    return {{x, 0.0f}, {1.0f, 0.0f}, {0.45f, 0.45f}};
}

TEST(AutoplayForecast, KnowsOnlyWhatItHasSeenAndWrapsLoops) {
    HazardForecast f;
    f.Reset(1.0f, 0.1f);
    f.Observe(0.05f, At(2.0f));
    ASSERT_NE(f.At(0.05f), nullptr);
    EXPECT_FLOAT_EQ(f.At(0.05f)->center.x, 2.0f);
    ASSERT_NE(f.At(3.07f), nullptr) << "three loops later the same slice";
    EXPECT_FLOAT_EQ(f.At(3.07f)->center.x, 2.0f);
    EXPECT_EQ(f.At(0.55f), nullptr);
    EXPECT_NEAR(f.Coverage(), 0.1f, 1e-6f);

    f.Reset(2.0f, 0.1f);
    EXPECT_EQ(f.At(0.05f), nullptr) << "a new motion forgets the old one";
    EXPECT_FLOAT_EQ(f.Coverage(), 0.0f);
}

TEST(AutoplayForecast, LongFramesAreFilledInBetween) {
    HazardForecast f;
    f.Reset(1.0f, 0.1f);
    f.Observe(0.05f, At(0.0f));
    f.Observe(0.35f, At(3.0f));  // a frame of 0.3 s
    ASSERT_NE(f.At(0.15f), nullptr);
    ASSERT_NE(f.At(0.25f), nullptr);
    EXPECT_NEAR(f.At(0.15f)->center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.At(0.25f)->center.x, 2.0f, 1e-5f);

    // Across the end of the loop
    f.Observe(0.95f, At(1.0f));
    f.Observe(1.15f, At(3.0f));
    ASSERT_NE(f.At(0.05f), nullptr);
    EXPECT_NEAR(f.At(0.05f)->center.x, 2.0f, 1e-5f);

    // A pause far longer than any frame (the game frozen, the bot not watching) is not guessed
    HazardForecast g;
    g.Reset(4.0f, 0.1f);
    g.Observe(0.05f, At(0.0f));
    g.Observe(2.05f, At(4.0f));
    EXPECT_EQ(g.At(1.05f), nullptr);
}

// ---- Deciding to roll ----

// A slider on row `row` going from one side to the other and back: rest `delay`, cross in
// `duration` with `ease`, rest, come back. Half size like those of a wave when `half`.
struct Slider {
    float row;
    float startX;
    float delay;
    float duration;
    engine::Ease ease = engine::Ease::Linear;
    float size = 0.9f;

    float Period() const { return 2.0f * (delay + duration); }
    Footprint At(float t) const {
        const float p = std::fmod(t, Period());
        const float endX = -startX;
        float x = startX;
        if (p < delay)
            x = startX;
        else if (p < delay + duration)
            x = startX + (endX - startX) * engine::EaseValue(ease, (p - delay) / duration);
        else if (p < 2.0f * delay + duration)
            x = endX;
        else
            x = endX +
                (startX - endX) * engine::EaseValue(ease, (p - 2.0f * delay - duration) / duration);
        return {{x, row}, {1.0f, 0.0f}, {size * 0.5f, size * 0.5f}};
    }
};

// Plays a ball along one lane past sliders with the planner deciding every frame, the way
// the bot does: the sliders are watched from the start, the ball rolls only when told.
struct LaneRun {
    bool touched = false;
    bool passed = false;
    float seconds = 0.0f;
};

LaneRun RunLane(float laneX, const std::vector<Slider>& sliders, float watchFirst) {
    constexpr float step = 1.0f / 60.0f;
    std::vector<HazardForecast> forecasts(sliders.size());
    std::vector<HazardView> views(sliders.size());
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        forecasts[i].Reset(sliders[i].Period(), step);
        views[i].reach.kind = HazardReach::Kind::Strip;
        views[i].reach.z = sliders[i].row;
        views[i].reach.halfDepth = sliders[i].size * 0.5f;
        views[i].forecast = &forecasts[i];
    }
    float t = 0.0f;
    for (; t < watchFirst; t += step)
        for (std::size_t i = 0; i < sliders.size(); ++i) forecasts[i].Observe(t, sliders[i].At(t));

    LaneRun run;
    glm::vec2 ball(laneX, 0.0f);
    const float lastRow = sliders.back().row;
    for (int frame = 0; frame < 60 * 60 && !run.passed; ++frame) {
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            forecasts[i].Observe(t, sliders[i].At(t));
            views[i].phase = t;
        }
        RollQuery q;
        q.ball = ball;
        if (ClearToRoll(q, views)) ball.y += q.speed * step;
        t += step;
        // The true ball, a little squashed
        for (const Slider& s : sliders)
            if (app::Touches(s.At(t), ball, 0.56f)) run.touched = true;
        run.passed = ball.y > lastRow + 2.0f;
        run.seconds += step;
    }
    return run;
}

TEST(AutoplayPlanner, PassesSlidersWithoutTouchingThem) {
    struct Case {
        const char* what;
        std::vector<Slider> sliders;
    };
    const Case cases[] = {
        {"a slow single from the left", {{5.0f, -3.5f, 0.1f, 4.0f}}},
        {"a quick single from the right", {{5.0f, 3.5f, 1.9f, 3.0f}}},
        {"a bouncing single", {{6.0f, -3.5f, 0.6f, 3.0f, engine::Ease::OutBounce}}},
        {"a single that backs up first", {{6.0f, 3.5f, 0.3f, 3.0f, engine::Ease::InBack}}},
        {"a wave of four",
         {{5.0f, -3.5f, 1.2f, 2.5f, engine::Ease::Linear, 0.45f},
          {6.0f, -3.5f, 1.25f, 2.5f, engine::Ease::Linear, 0.45f},
          {7.0f, -3.5f, 1.3f, 2.5f, engine::Ease::Linear, 0.45f},
          {8.0f, -3.5f, 1.35f, 2.5f, engine::Ease::Linear, 0.45f}}},
        {"an alternating wave",
         {{5.0f, -3.5f, 1.5f, 3.5f, engine::Ease::InOutCubic, 0.45f},
          {6.0f, 3.5f, 1.55f, 3.5f, engine::Ease::InOutCubic, 0.45f},
          {7.0f, -3.5f, 1.6f, 3.5f, engine::Ease::InOutCubic, 0.45f}}},
        {"two singles close together",
         {{5.0f, -3.5f, 0.2f, 3.0f}, {7.0f, 3.5f, 1.7f, 4.0f, engine::Ease::OutSine}}},
    };
    for (const Case& c : cases)
        for (float lane : {-3.5f, -0.5f, 2.5f, 3.5f}) {
            const LaneRun run = RunLane(lane, c.sliders, 12.0f);
            EXPECT_FALSE(run.touched) << c.what << ", lane x " << lane;
            EXPECT_TRUE(run.passed) << c.what << ", lane x " << lane;
            EXPECT_LT(run.seconds, 2.0f * c.sliders.front().Period() + 2.0f)
                << c.what << ", lane x " << lane;
        }
}

TEST(AutoplayPlanner, UnseenLoopsKeepTheBallOutOfReachUntilSeen) {
    // Nothing watched yet: the ball must not even enter the slider's row, and waits there
    // until the loop has been seen whole; then it goes through untouched
    const std::vector<Slider> sliders{{4.0f, -3.5f, 0.5f, 3.0f}};
    const LaneRun run = RunLane(0.5f, sliders, 0.0f);
    EXPECT_FALSE(run.touched);
    EXPECT_TRUE(run.passed);
    EXPECT_GT(run.seconds, 0.9f * sliders[0].Period()) << "it went before it could know";
}

TEST(AutoplayPlanner, StopsOnlyWhereNothingReaches) {
    // A slider parked in the lane for good: the ball rolls up to it and stops short
    const Slider parked{6.0f, 0.5f, 100.0f, 1.0f};
    HazardForecast f;
    f.Reset(parked.Period(), 0.5f);
    for (float t = 0.0f; t < parked.Period(); t += 0.25f) f.Observe(t, parked.At(t));
    HazardView view{{HazardReach::Kind::Strip, 6.0f, 0.45f}, &f, 0.0f};

    RollQuery q;
    q.ball = {0.5f, 0.0f};
    float z = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        q.ball.y = z;
        if (!ClearToRoll(q, {&view, 1})) break;
        z += q.speed * q.step;
    }
    EXPECT_LE(z, 6.0f - 0.45f - q.radius) << "stopped inside the slider's reach";
    EXPECT_GT(z, 6.0f - 0.45f - q.radius - q.speed * q.step) << "stopped further back than needed";
}

// A forecast of a slider that stands still at x on row `row`.
HazardView Parked(HazardForecast& f, float x, float row) {
    f.Reset(1.0f, 0.25f);
    for (float t = 0.0f; t < 1.0f; t += 0.25f)
        f.Observe(t, {{x, row}, {1.0f, 0.0f}, {0.45f, 0.45f}});
    return {{HazardReach::Kind::Strip, row, 0.45f}, &f, 0.0f};
}

TEST(AutoplayPlanner, FeverLetsTheBallThrough) {
    HazardForecast f;
    const HazardView view = Parked(f, 0.5f, 3.0f);
    RollQuery q;
    q.ball = {0.5f, 1.8f};  // the last place out of its reach
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
    q.harmlessFrames = 120;  // fever smashes it on the way
    EXPECT_TRUE(ClearToRoll(q, {&view, 1}));
    q.harmlessFrames = 3;  // but not if fever is about to end
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
}

TEST(AutoplayPlanner, ATurnInAHazardsRowGlidesAwayFromItNotIntoIt) {
    // A slider parked off the ball's lane, in the row where the lane turns
    HazardForecast f;
    const HazardView view = Parked(f, -2.5f, 3.0f);
    RollQuery q;
    q.ball = {0.5f, 1.8f};  // the last place out of its reach: from here on it must be sure
    q.stopZ = 2.5f;
    q.glide = true;
    q.glideX = 3.5f;
    EXPECT_TRUE(ClearToRoll(q, {&view, 1}));
    q.glideX = -2.5f;
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
    // The finish line there instead ends the level before any glide
    q.glide = false;
    EXPECT_TRUE(ClearToRoll(q, {&view, 1}));
}

TEST(AutoplayPlanner, AGlideMayBrushAHazardButNotStayOnIt) {
    // A thin bar lying along z at x = 1.5, from z = 2 to 5, for good
    HazardForecast f;
    f.Reset(1.0f, 0.5f);
    const Footprint bar{{1.5f, 3.5f}, {0.0f, 1.0f}, {1.5f, 0.15f}};
    f.Observe(0.0f, bar);
    f.Observe(0.5f, bar);
    HazardReach reach;
    reach.kind = HazardReach::Kind::HalfDisc;
    reach.pivot = {1.5f, 2.0f};
    reach.middle = {1.0f, 0.0f};
    reach.radius = 3.0f;
    reach.halfWidth = reach.radius;  // the whole disc, so the ball starts within its reach
    HazardView view{reach, &f, 0.0f, true};

    RollQuery q;
    q.ball = {0.5f, 1.0f};
    q.stopZ = 2.5f;
    q.glide = true;
    q.glideX = 3.5f;  // across the bar, a few frames of contact
    EXPECT_TRUE(ClearToRoll(q, {&view, 1}));
    q.glideX = 2.0f;  // to rest against it
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
    q.glideSpeed = 1.0f;  // so slow that the brush would last too long
    q.glideX = 3.5f;
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
    // A slider in the same place may not be brushed at all
    q.glideSpeed = 15.0f;
    view.brushable = false;
    EXPECT_FALSE(ClearToRoll(q, {&view, 1}));
}

// ---- The real game ----

const app::SceneData& GameData() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// The scene as the program builds it, with the bot before every frame unless held back.
struct BotRun {
    explicit BotRun(app::AdsSetting::Mode ads, std::uint32_t seed = 3, int levelIndex = 0,
                    std::optional<app::HumanSettings> human = std::nullopt) {
        if (levelIndex > 0) prefs.SetInt("CurrenLevelKey", levelIndex);
        engine::Random::Seed(seed);
        scene.SetPrefs(&prefs);
        app::AdsSetting setting;
        setting.mode = ads;
        services = std::make_unique<app::DesktopServices>(scene, GameData(),
                                                          std::filesystem::path{}, setting);
        world = app::AssembleScene(scene, GameData(), services->Services());
        world->gameManager->LevelUpEvent.Subscribe([this] { ++levelsWon; });
        world->dying->PlayerDeadEvent.Subscribe([this] { ++deaths; });
        world->player->PlayerHitObstacleEvent.Subscribe([this] { ++finalDeaths; });
        bot = std::make_unique<app::Autoplay>(*world, human);
        record = std::make_unique<app::PlayRecord>(*world);
        scene.Begin();
    }

    // Frames with the bot until `done` or `seconds` of game time have passed.
    void PlayUntil(const std::function<bool()>& done, float seconds) {
        const double end = scene.GetTime().UnscaledTime() + seconds;
        while (!done() && scene.GetTime().UnscaledTime() < end) {
            bot->BeforeFrame();
            runner.Step();
            record->AfterFrame(runner.FrameStep());
        }
    }
    int Taps(const char* name) const {
        auto it = bot->Counts().taps.find(name);
        return it == bot->Counts().taps.end() ? 0 : it->second;
    }

    engine::Prefs prefs{std::filesystem::path{}};
    engine::Scene scene;
    platform::HeadlessRunner runner{scene};
    std::unique_ptr<app::DesktopServices> services;
    std::unique_ptr<app::GameWorld> world;
    std::unique_ptr<app::Autoplay> bot;
    std::unique_ptr<app::PlayRecord> record;
    int levelsWon = 0;
    int deaths = 0;
    int finalDeaths = 0;
};

TEST(AutoplayGame, FromLaunchThroughTheFirstLevels) {
    BotRun run(app::AdsSetting::Mode::Never);
    run.PlayUntil([&] { return run.levelsWon >= 2; }, 60.0f);
    EXPECT_EQ(run.levelsWon, 2);
    EXPECT_EQ(run.Taps("PrivacyOkButton"), 1);
    EXPECT_EQ(run.Taps("StartButton"), 1);
    EXPECT_EQ(run.Taps("NextLevelButton"), 1) << "the second win waits on its screen";
    EXPECT_EQ(run.prefs.GetInt("CurrenLevelKey", -1), 2);
    EXPECT_GT(run.bot->Counts().presses, 2) << "it stops at turns";
}

// Holds the pointer down from the start so that the ball dies at the first black brick,
// then lets go; returns once the death is announced.
void DieAtTheFirstTurn(BotRun& run) {
    run.runner.Step();  // the screens answer taps from their first frame on
    ASSERT_TRUE(run.world->ui->Tap("PrivacyOkButton"));
    ASSERT_TRUE(run.world->ui->Tap("StartButton"));
    run.runner.Step(3);
    // No fever on the way: it would smash the brick
    run.world->fever->_correctShootReward = 0.0f;
    run.scene.GetInput().Press();
    for (int i = 0; i < 60 * 30 && run.deaths == 0; ++i) run.runner.Step();
    run.scene.GetInput().Release();
    ASSERT_EQ(run.deaths, 1);
}

TEST(AutoplayGame, WatchesTheVideoForASecondChanceAndWins) {
    BotRun run(app::AdsSetting::Mode::Always);
    DieAtTheFirstTurn(run);
    run.PlayUntil([&] { return run.levelsWon >= 1; }, 60.0f);
    EXPECT_EQ(run.Taps("WatchVideoButton"), 1);
    EXPECT_EQ(run.Taps("SkipButton"), 0);
    EXPECT_EQ(run.finalDeaths, 0) << "the video revived the ball";
    EXPECT_EQ(run.Taps("TutorialOkButton"), 0);
    EXPECT_EQ(run.levelsWon, 1);
    EXPECT_GT(run.world->levelManager->CurrentLevelIndex(), 0);
}

TEST(AutoplayGame, WithoutVideosTheTutorialLeadsToAReplayThatIsWon) {
    BotRun run(app::AdsSetting::Mode::Never);
    DieAtTheFirstTurn(run);
    run.PlayUntil([&] { return run.levelsWon >= 1; }, 60.0f);
    EXPECT_EQ(run.Taps("WatchVideoButton"), 0) << "no video was ever ready";
    EXPECT_EQ(run.finalDeaths, 1);
    EXPECT_EQ(run.Taps("TutorialOkButton"), 1);
    EXPECT_EQ(run.levelsWon, 1);
}

// The perfect bot wins a level of every band at the first attempt: every level is passable.
TEST(AutoplayGame, ThePerfectBotWinsALevelOfEveryBand) {
    for (const int level : {5, 45, 105, 175}) {
        SCOPED_TRACE("stored level index " + std::to_string(level));
        BotRun run(app::AdsSetting::Mode::Never, 100 + static_cast<std::uint32_t>(level), level);
        run.PlayUntil([&] { return run.levelsWon >= 1 || run.deaths > 0; }, 150.0f);
        EXPECT_EQ(run.deaths, 0);
        EXPECT_EQ(run.levelsWon, 1);
    }
}

// Where a start is guarded by hazards the bot goes as soon as the way is clear, as a
// player who sees how they move; it does not first wait for every hazard to come round.
TEST(AutoplayGame, GoesAsSoonAsTheWayIsClearAtAStartGuardedByHazards) {
    struct Case {
        int level;
        std::uint32_t seed;
    };
    // Starts where watching each loop whole first held the ball back 16 to 18 s
    for (const Case c : {Case{99, 1}, Case{100, 2}, Case{150, 8}}) {
        SCOPED_TRACE("stored level index " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
        BotRun run(app::AdsSetting::Mode::Never, c.seed, c.level);
        double past = -1.0;
        run.PlayUntil(
            [&] {
                // Seventeen rows on from the start at z = -5
                if (run.world->ball->GetTransform().Position().z > 12.0f) past = run.scene.GetTime().UnscaledTime();
                return past >= 0.0;
            },
            30.0f);
        EXPECT_GE(past, 0.0);
        EXPECT_LT(past, 8.0) << "seconds from launch to row 12";
        EXPECT_EQ(run.deaths, 0);
    }
}

app::HumanSettings Human(std::uint32_t seed) {
    app::HumanSettings h;
    h.seed = seed;
    return h;
}

// The human bot draws from its own seed: the same seed plays the same game, another
// seed another, and the game's own draws (the layout) are the same for both.
TEST(AutoplayHuman, EachSeedPlaysItsOwnGameTheSameEveryTime) {
    auto play = [](std::uint32_t seed) {
        BotRun run(app::AdsSetting::Mode::Never, 3, 60, Human(seed));
        std::vector<float> track;
        run.PlayUntil(
            [&] {
                if (run.world->scene->GetTime().FrameCount() % 30 == 0)
                    track.push_back(run.world->ball->GetTransform().Position().z);
                return false;
            },
            25.0f);
        return std::make_pair(run.bot->Counts().presses, track);
    };
    const auto first = play(11);
    EXPECT_GT(first.first, 3);
    EXPECT_EQ(first, play(11));
    EXPECT_NE(first, play(12));
}

// A turn it does not notice is met at its black brick and answered one reaction later:
// in time with a quick reaction, too late with a slow one.
TEST(AutoplayHuman, AMissedTurnIsAnsweredOneReactionLate) {
    struct Case {
        float reaction;
        bool dies;
    };
    for (const Case c : {Case{0.2f, false}, Case{0.7f, true}}) {
        SCOPED_TRACE("reaction " + std::to_string(c.reaction));
        app::HumanSettings h = Human(5);
        h.reactionMin = h.reactionMax = c.reaction;
        h.misread = 1.0f;
        BotRun run(app::AdsSetting::Mode::Never, 3, 0, h);
        run.world->fever->_correctShootReward = 0.0f;  // a fever would smash the brick
        run.PlayUntil([&] { return run.deaths > 0 || run.levelsWon > 0; }, 40.0f);
        EXPECT_EQ(run.deaths > 0, c.dies);
        if (c.dies) {
            const app::LevelRecord& level = run.record->Levels().at(0);
            EXPECT_EQ(level.causes[static_cast<std::size_t>(app::DeathCause::TurnBrick)], 1);
        }
    }
}

// ---- Statistics ----

TEST(PlayRecord, CausesOfDeath) {
    using app::DeathCause;
    using app::Touching;
    using Kind = Touching::Kind;
    // The safe path: lane 2 up to row 9, lane 5 from row 10 on; column 0 at x = -3.5
    auto lane = [](int row) { return row < 10 ? 2 : 5; };
    struct Case {
        const char* what;
        std::vector<Touching> touching;
        glm::vec2 ball;
        DeathCause cause;
    };
    const Case cases[] = {
        {"nothing found", {}, {-1.5f, 9.0f}, DeathCause::Other},
        {"the brick closing lane 2", {{Kind::Brick, {-1.5f, 10.0f}}}, {-1.5f, 9.2f}, DeathCause::TurnBrick},
        {"a brick beside the path", {{Kind::Brick, {-0.5f, 10.0f}}}, {-0.9f, 10.0f}, DeathCause::Brick},
        {"a brick in the new lane's row", {{Kind::Brick, {-1.5f, 11.0f}}}, {-1.5f, 10.2f}, DeathCause::Brick},
        {"a single slider", {{Kind::Mover, {0.3f, 5.0f}}}, {-1.5f, 4.2f}, DeathCause::Mover},
        {"a group's slider", {{Kind::GroupMover, {-2.0f, 5.0f}}}, {-1.5f, 4.4f}, DeathCause::GroupMover},
        {"a bar", {{Kind::Bar, {-0.5f, 5.0f}}}, {-1.5f, 4.4f}, DeathCause::Bar},
        {"two at once", {{Kind::Bar, {-0.5f, 5.0f}}, {Kind::Mover, {-1.5f, 4.0f}}}, {-1.5f, 4.4f},
         DeathCause::TwoHazards},
        {"a slider resting in the edge lane", {{Kind::GroupMover, {3.5f, 5.0f}}}, {3.5f, 4.3f},
         DeathCause::EdgeLane},
        {"a slider resting at the other edge", {{Kind::Mover, {-3.5f, 5.0f}}}, {3.5f, 4.3f}, DeathCause::Mover},
        {"a slider leaving the edge", {{Kind::Mover, {2.9f, 5.0f}}}, {3.5f, 4.3f}, DeathCause::Mover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::ClassifyDeath(c.touching, c.ball, lane, -3.5f), c.cause)
            << app::DeathCauseName(app::ClassifyDeath(c.touching, c.ball, lane, -3.5f));
    }
}

// Held down from the start, the ball dies at the first turn's black brick: one attempt,
// one death, and that cause.
TEST(PlayRecord, CountsAttemptsAndTheCauseOfADeathInTheGame) {
    BotRun run(app::AdsSetting::Mode::Never);
    DieAtTheFirstTurn(run);
    const app::LevelRecord& level = run.record->Levels().at(0);
    EXPECT_EQ(level.attempts, 1);
    EXPECT_EQ(level.deaths, 1);
    EXPECT_EQ(level.wins, 0);
    EXPECT_EQ(level.causes[static_cast<std::size_t>(app::DeathCause::TurnBrick)], 1);
}

// ---- Progress line ----

TEST(AutoplayProgress, LineText) {
    struct Case {
        app::ProgressFigures figures;
        const char* text;
    };
    const Case cases[] = {
        {{12, 30, 2, 300.0, 20.0}, "levels 12/30  deaths 2  game 300 s  15.0x real time"},
        {{3, std::nullopt, 0, 61.4, 122.8}, "levels 3  deaths 0  game 61 s  0.5x real time"},
        {{0, 5, 0, 0.0, 0.0}, "levels 0/5  deaths 0  game 0 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::FormatProgress(c.figures), c.text);
}

// What a progress line wrote, as text.
struct Captured {
    Captured() : file(open_memstream(&buffer, &size)) {}
    ~Captured() {
        if (file) std::fclose(file);
        std::free(buffer);
    }
    std::string Text() {
        std::fflush(file);
        return std::string(buffer, size);
    }
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file;
};

TEST(AutoplayProgress, RedrawnInPlaceAtMostEveryInterval) {
    Captured out;
    app::ProgressLine line(out.file, true, 0.5);
    line.Update({10, 30, 1, 100.0, 1.0});
    line.Update({11, 30, 1, 110.0, 1.2});  // too soon
    EXPECT_EQ(out.Text(), "\rlevels 10/30  deaths 1  game 100 s  100.0x real time");
    line.Update({11, 30, 1, 110.0, 1.6});  // one shorter: the last character is wiped
    EXPECT_EQ(out.Text(),
              "\rlevels 10/30  deaths 1  game 100 s  100.0x real time"
              "\rlevels 11/30  deaths 1  game 110 s  68.8x real time ");
    // The end gets a new line
    line.Finish({11, 30, 1, 110.0, 11.0});
    const std::string text = out.Text();
    EXPECT_EQ(text.substr(text.rfind('\r')),
              "\rlevels 11/30  deaths 1  game 110 s  10.0x real time\n");
}

TEST(AutoplayProgress, SilentWhenOff) {
    Captured out;
    app::ProgressLine line(out.file, false);
    line.Update({1, 2, 0, 10.0, 1.0});
    line.Finish({2, 2, 0, 20.0, 2.0});
    EXPECT_EQ(out.Text(), "");
}

}  // namespace
