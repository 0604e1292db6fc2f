// SPDX-License-Identifier: MIT
// Level index persistence, difficulty ranges and the drawing of a level's stretches.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Curve.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "game/session/LevelManager.h"
#include "support/SceneFixture.h"

namespace {

using game::IntervalData;
using game::LevelData;
using game::LevelManager;

// The tests read and write the prefs under this key directly, so it has to match the manager's key
// letter for letter, odd spelling included.
constexpr char kLevelKey[] = "CurrenLevelKey";

// A test that needs other settings assigns configure first and then calls StartAt(), which stores
// the index, adds the manager, applies configure and starts the scene in that order.
class LevelManagerTest : public testing_support::SceneFixture {
protected:
    // The prefs are attached before a manager exists, so that it can find the stored index when it
    // wakes. The fixed seed makes the drawn stretches repeatable.
    LevelManagerTest() {
        scene.SetPrefs(&prefs);
        engine::Random::Seed(1234);
    }

    // Starts the scene with the given stored level index (none: first launch).
    LevelManager& StartAt(int storedIndex, int playerSpeed = 10) {
        // A negative index leaves the key missing, which is different from storing 0: the
        // first-launch test checks that the key is still absent.
        if (storedIndex >= 0) prefs.SetInt(kLevelKey, storedIndex);
        LevelManager& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        // Runs before Begin(), so that curves and limits are already set when the scene starts.
        configure(manager);
        Begin();
        // The speed counts as rows per second: at 10, a level of 3 s has 30 rows, and the moving
        // hazard rows are a share of these.
        manager.SetPlayerSpeed(playerSpeed);
        return manager;
    }

    // The scene is given a pointer to this object, so a test can look here for what the manager
    // has stored.
    engine::Prefs prefs{""};
    // Does nothing unless a test replaces it, which has to happen before StartAt().
    std::function<void(LevelManager&)> configure = [](LevelManager&) {};
};

// The start value 0.0f keeps the running sum a float; an int 0 would cut off the fraction at each
// addition.
float Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }

// The stretches cover the level length and only the last one overshoots it.
void ExpectCoversExactly(const LevelData& data) {
    const std::vector<float>& intervals = data.GetIntervals();
    // Has to stop the check here, since back() below is not allowed on an empty list.
    ASSERT_FALSE(intervals.empty());
    EXPECT_GE(Sum(intervals), static_cast<float>(data.GetTotalDuration()) - 1e-4f);
    // Without its last stretch the list must fall short of the length, so drawing stops as soon as
    // the length is reached. For 3 s, stretches of 2.5 and 0.9 pass: 3.4 covers it and 2.5 alone
    // does not.
    EXPECT_LT(Sum(intervals) - intervals.back(), static_cast<float>(data.GetTotalDuration()));
}

TEST_F(LevelManagerTest, FirstLaunchStartsAtLevelZeroWithTheShortestLevel) {
    // The curve is 0 at index 0, which puts the length at the lower end of its range, 3 s.
    configure = [](LevelManager& m) { m._durationCurve = engine::Curve::Linear(0, 0, 1, 1); };
    LevelManager& manager = StartAt(-1);
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);
    EXPECT_EQ(manager.NextLevelIndex(), 1);
    EXPECT_EQ(manager.GetCurrentLevelData().GetTotalDuration(), 3);
    EXPECT_FALSE(prefs.HasKey(kLevelKey));  // nothing is written until a win
}

TEST_F(LevelManagerTest, StoredIndexIsReadWhenWakingAndEveryWinIsWrittenAtOnce) {
    LevelManager& manager = StartAt(7);
    EXPECT_EQ(manager.CurrentLevelIndex(), 7);
    EXPECT_EQ(manager.NextLevelIndex(), 8);

    // Each win moves the index on by one and stores it in the same call, so the prefs can be
    // checked straight after it.
    manager.RegisterLevelWin();
    EXPECT_EQ(manager.CurrentLevelIndex(), 8);
    EXPECT_EQ(prefs.GetInt(kLevelKey, -1), 8);
    manager.RegisterLevelWin();
    EXPECT_EQ(manager.CurrentLevelIndex(), 9);
    EXPECT_EQ(manager.NextLevelIndex(), 10);
    EXPECT_EQ(prefs.GetInt(kLevelKey, -1), 9);
}

// The stored index never passes the last level: a win there plays it again.
TEST_F(LevelManagerTest, AWinAtTheLastLevelIndexPlaysItAgain) {
    LevelManager& manager = StartAt(LevelManager::MaxLevelIndex);
    manager.RegisterLevelWin();
    EXPECT_EQ(manager.CurrentLevelIndex(), LevelManager::MaxLevelIndex);
    EXPECT_EQ(prefs.GetInt(kLevelKey, -1), LevelManager::MaxLevelIndex);
    // Data for the next level must still be available at the top index, where there is no higher
    // one to move to.
    EXPECT_GT(manager.GetNextLevelData().GetTotalDuration(), 0);
}

TEST_F(LevelManagerTest, NextLevelDataUsesTheFollowingIndex) {
    // A linear duration curve over 32 levels from 3 to 35 s makes the length 3 + index.
    configure = [](LevelManager& m) {
        m._durationCurve = engine::Curve::Linear(0, 0, 1, 1);
        m._maxLevelCount = 32;
        m._maxLevelDuration = 35;
    };
    LevelManager& manager = StartAt(10);
    // Index 10 of 32 gives 3 + 32 × 10/32 = 13 s, and the next index 14 s. The two wins below move
    // both on by 2.
    EXPECT_EQ(manager.GetCurrentLevelData().GetTotalDuration(), 13);
    EXPECT_EQ(manager.GetNextLevelData().GetTotalDuration(), 14);
    manager.RegisterLevelWin();
    manager.RegisterLevelWin();
    EXPECT_EQ(manager.GetCurrentLevelData().GetTotalDuration(), 15);
    EXPECT_EQ(manager.GetNextLevelData().GetTotalDuration(), 16);
}

TEST_F(LevelManagerTest, DifficultyReachesOneAtTheLastLevelAndStaysThere) {
    struct Case {
        int index;
        int duration;
    };
    // The length runs from 3 to 40 s over 150 levels and loses its fraction: index 149 gives 3 +
    // 37 × 149/150 = 39.75, so 39. From index 150 on it stays at 40.
    const Case cases[] = {{0, 3}, {1, 3}, {149, 39}, {150, 40}, {151, 40}, {100000, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Each case gets its own scene and prefs, so that no stored index or manager carries over
        // to the next.
        engine::Scene local;
        engine::Prefs store{""};
        store.SetInt(kLevelKey, c.index);
        local.SetPrefs(&store);
        LevelManager& manager = local.CreateObject("LevelManager").AddComponent<LevelManager>();
        manager._durationCurve = engine::Curve::Linear(0, 0, 1, 1);
        manager._movingHazardPercentageCurve = engine::Curve::Linear(0, 0, 1, 1);
        manager._minPercentageOfMovingHazardRows = 0.1f;
        local.Begin();
        manager.SetPlayerSpeed(10);
        const LevelData data = manager.GetCurrentLevelData();
        EXPECT_EQ(data.GetTotalDuration(), c.duration);
        // Share 0.1 + 0.15 × difficulty of duration × 10 rows.
        const float difficulty = std::min(1.0f, static_cast<float>(c.index) / 150.0f);
        // At index 0 this is 0.1 of 30 rows, so 3. At index 150 it is 0.25 of 400 rows, so 100.
        const float share = 0.1f + 0.15f * difficulty;
        EXPECT_EQ(data.GetMovingHazardRowCount(),
                  static_cast<int>(std::floor(static_cast<float>(c.duration * 10) * share)));
    }
}

TEST_F(LevelManagerTest, CurvesThatOvershootAreClampedToTheRanges) {
    struct Case {
        float curveValue;
        int duration;
        int hazardRows;  // at 10 rows per second
    };
    // Above 1 everything sits at the end of its range, below 0 at the start.
    const Case cases[] = {{5.0f, 40, 100}, {-3.0f, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curveValue);
        engine::Scene local;
        LevelManager& manager = local.CreateObject("LevelManager").AddComponent<LevelManager>();
        // A curve with a single key has the same value everywhere, so the level index plays no
        // part here.
        const engine::Curve curve({engine::Keyframe{0.0f, c.curveValue}});
        manager._durationCurve = curve;
        manager._movingHazardPercentageCurve = curve;
        manager._minPercentageOfMovingHazardRows = 0.1f;
        local.Begin();
        manager.SetPlayerSpeed(10);
        const LevelData data = manager.GetCurrentLevelData();
        EXPECT_EQ(data.GetTotalDuration(), c.duration);
        EXPECT_EQ(data.GetMovingHazardRowCount(), c.hazardRows);
    }
}

TEST_F(LevelManagerTest, MovingHazardRowsAreTheShareOfTheLevelsRows) {
    // Level 0, curves at 0 except the hazard share at its top: 3 s × 10 rows × 0.25.
    configure = [](LevelManager& m) { m._movingHazardPercentageCurve = engine::Curve({engine::Keyframe{0, 1}}); };
    // 3 s × 10 × 0.25 is 7.5, cut to 7 rows. The speeds set below take effect at the next request,
    // without restarting the scene.
    LevelManager& manager = StartAt(0, 10);
    EXPECT_EQ(manager.GetCurrentLevelData().GetMovingHazardRowCount(), 7);
    manager.SetPlayerSpeed(4);
    EXPECT_EQ(manager.GetCurrentLevelData().GetMovingHazardRowCount(), 3);
    manager.SetPlayerSpeed(0);
    EXPECT_EQ(manager.GetCurrentLevelData().GetMovingHazardRowCount(), 0);
}

// With no curves set, the values match those of a curve at 0: the shortest length, a hazard share
// of 0 and the stretch lengths of the easiest level.
TEST_F(LevelManagerTest, WithoutCurvesTheFirstLevelHasNoMovingHazards) {
    LevelManager& manager = StartAt(0);
    const LevelData data = manager.GetCurrentLevelData();
    EXPECT_EQ(data.GetTotalDuration(), 3);
    EXPECT_EQ(data.GetMovingHazardRowCount(), 0);
    ExpectCoversExactly(data);
    for (float interval : data.GetIntervals()) {
        EXPECT_GE(interval, 0.8f - 1e-5f);  // shortest kind 0.8 × 1.0
        EXPECT_LE(interval, 2.5f + 1e-5f);  // longest kind 2.5 × 1.0
    }
}

// Forcing every stretch into one kind shows its length and scatter range.
TEST_F(LevelManagerTest, EachStretchKindHasItsLengthAndScatterAtBothEndsOfTheRange) {
    // The two shares are those of the shortest and the longest kind, and what they leave goes to
    // the average kind. low and high bound the scattered lengths, not the kind's base length.
    struct Case {
        const char* name;
        int index;
        float smallestCurveValue;
        float largestCurveValue;
        float smallestShare;
        float largestShare;
        float low;
        float high;
    };
    // The shortest kind scatters from 1.0 to 1.2 times its length, the average from 0.5 to 1.5 and
    // the longest from 0.8 to 1.0. At the start the lengths are 0.8, 1.65 and 2.5, so the average
    // kind runs from 0.825 to 2.475.
    const Case cases[] = {
        {"shortest at start", 0, 0.0f, 0.0f, 1.0f, 0.0f, 0.8f, 0.96f},
        {"average at start", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.825f, 2.475f},
        {"longest at start", 0, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.5f},
        {"shortest at end", 150, 1.0f, 1.0f, 1.0f, 0.0f, 0.2f, 0.24f},
        {"average at end", 150, 1.0f, 1.0f, 0.0f, 0.0f, 0.25f, 0.75f},
        {"longest at end", 150, 1.0f, 1.0f, 0.0f, 1.0f, 0.64f, 0.8f},
        // Each length follows its own curve: the other curve at the other end of its range
        // changes nothing. Average: halfway between 0.8 and 0.8, and between 0.2 and 2.5.
        {"shortest on its own curve", 0, 1.0f, 0.0f, 1.0f, 0.0f, 0.2f, 0.24f},
        {"longest on its own curve", 0, 0.0f, 1.0f, 0.0f, 1.0f, 0.64f, 0.8f},
        {"average between both curves", 0, 0.0f, 1.0f, 0.0f, 0.0f, 0.4f, 1.2f},
        {"average between both curves reversed", 0, 1.0f, 0.0f, 0.0f, 0.0f, 0.675f, 2.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        engine::Prefs store{""};
        store.SetInt(kLevelKey, c.index);
        local.SetPrefs(&store);
        LevelManager& manager = local.CreateObject("LevelManager").AddComponent<LevelManager>();
        manager._smallestIntervalDurationCurve = engine::Curve({engine::Keyframe{0.0f, c.smallestCurveValue}});
        manager._largestIntervalDurationCurve = engine::Curve({engine::Keyframe{0.0f, c.largestCurveValue}});
        // A share of 1 forces one kind; with both shares at 0 each stretch is of the average kind.
        manager._percentageOfSmallestIntervals = c.smallestShare;
        manager._percentageOfLargestIntervals = c.largestShare;
        local.Begin();
        float lowest = 1e9f;
        float highest = 0.0f;
        // A level of 3 s holds only a few stretches, so many levels are drawn to come near both
        // ends of the range.
        for (int i = 0; i < 50; ++i) {
            const LevelData data = manager.GetCurrentLevelData();
            ExpectCoversExactly(data);
            for (float interval : data.GetIntervals()) {
                lowest = std::min(lowest, interval);
                highest = std::max(highest, interval);
            }
        }
        EXPECT_GE(lowest, c.low - 1e-5f);
        EXPECT_LE(highest, c.high + 1e-5f);
        // The draws spread over most of the scatter range.
        EXPECT_LT(lowest, c.low + (c.high - c.low) * 0.2f);
        // For the range 0.8 to 0.96 this asks for a draw above 0.928, and the line before it for
        // one below 0.832.
        EXPECT_GT(highest, c.high - (c.high - c.low) * 0.2f);
    }
}

TEST_F(LevelManagerTest, EveryRequestDrawsItsOwnStretches) {
    configure = [](LevelManager& m) { m._durationCurve = engine::Curve({engine::Keyframe{0, 1}}); };
    LevelManager& manager = StartAt(3);
    const LevelData first = manager.GetCurrentLevelData();
    // The same level is drawn anew at each request. Code that needs one fixed layout has to keep
    // the LevelData it got instead of asking again.
    const LevelData second = manager.GetCurrentLevelData();
    EXPECT_EQ(first.GetTotalDuration(), 40);
    EXPECT_EQ(second.GetTotalDuration(), 40);
    EXPECT_NE(first.GetIntervals(), second.GetIntervals());
}

TEST_F(LevelManagerTest, ALevelOfZeroSecondsHasNoStretches) {
    // With no curve set the length sits at its minimum, so a minimum of 0 gives a level of 0 s.
    configure = [](LevelManager& m) { m._minLevelDuration = 0; };
    LevelManager& manager = StartAt(0);
    const LevelData data = manager.GetCurrentLevelData();
    EXPECT_EQ(data.GetTotalDuration(), 0);
    EXPECT_TRUE(data.GetIntervals().empty());
}

// The indices 0, 1 and 2 stand for shortest, average and longest. The average length is (0.8 +
// 2.5) / 2 = 1.65, and its share is 1 - 0.2 - 0.3 = 0.5.
TEST(IntervalDataTest, AverageKindLiesBetweenTheOthersAndTakesTheRemainingShare) {
    const IntervalData data(0.8f, 2.5f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(data.GetDurationByIndex(0), 0.8f);
    EXPECT_FLOAT_EQ(data.GetDurationByIndex(1), 1.65f);
    EXPECT_FLOAT_EQ(data.GetDurationByIndex(2), 2.5f);
    EXPECT_FLOAT_EQ(data.GetPercentageByIndex(0), 0.2f);
    EXPECT_FLOAT_EQ(data.GetPercentageByIndex(1), 0.5f);
    EXPECT_FLOAT_EQ(data.GetPercentageByIndex(2), 0.3f);
}

TEST(LevelDataTest, StretchKindsAreDrawnWithTheirShares) {
    engine::Random::Seed(99);
    // Lengths far apart so that each stretch shows its kind: 1..1.2, 25..76, 80..100.
    LevelData data(500000, IntervalData(1.0f, 100.0f, 0.2f, 0.3f), 0);
    data.GenerateIntervals();
    int counts[3] = {0, 0, 0};
    for (float interval : data.GetIntervals()) {
        // The three bands do not overlap, so the upper limits alone decide the kind and the checks
        // inside each branch cover the other end.
        if (interval <= 1.2f + 1e-4f) {
            EXPECT_GE(interval, 1.0f - 1e-4f);
            ++counts[0];
        } else if (interval < 80.0f - 1e-3f) {
            EXPECT_GE(interval, 25.25f - 1e-3f);
            EXPECT_LE(interval, 75.75f + 1e-3f);
            ++counts[1];
        } else {
            EXPECT_LE(interval, 100.0f + 1e-3f);
            ++counts[2];
        }
    }
    const float total = static_cast<float>(data.GetIntervals().size());
    // The shares give a mean stretch of about 52.5, so roughly 9500 stretches are drawn. With far
    // fewer, chance alone could break the 0.02 margins below.
    ASSERT_GT(total, 5000.0f);
    EXPECT_NEAR(counts[0] / total, 0.2f, 0.02f);
    EXPECT_NEAR(counts[1] / total, 0.5f, 0.02f);
    EXPECT_NEAR(counts[2] / total, 0.3f, 0.02f);
}

TEST(LevelDataTest, RedrawingReplacesTheListInPlace) {
    LevelData data(10, IntervalData(0.8f, 2.5f, 0.2f, 0.2f), 4);
    EXPECT_TRUE(data.GetIntervals().empty());  // nothing is drawn by the constructor
    data.GenerateIntervals();
    // The address shows whether the list object stays the same, while the copy in the next line
    // keeps the old values for comparison.
    const std::vector<float>* list = &data.GetIntervals();
    const std::vector<float> before = data.GetIntervals();
    data.GenerateIntervals();
    EXPECT_EQ(&data.GetIntervals(), list);
    EXPECT_NE(data.GetIntervals(), before);
    ExpectCoversExactly(data);
    // Redrawing changes the stretches only; the hazard row count given to the constructor stays.
    EXPECT_EQ(data.GetMovingHazardRowCount(), 4);
}

}  // namespace
