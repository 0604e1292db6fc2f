// SPDX-License-Identifier: MIT
// Where the hazards of a level go: single movers, across groups, swinging bars, clearing.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "MovingObstacleFixture.h"

namespace {

using engine::Ease;
using hazards_test::Path;
using hazards_test::Placed;

class MovingObstacleCreatorTest : public hazards_test::MovingObstacleFixture {
protected:
    // x of every hazard, frame by frame, over `seconds`.
    std::vector<std::vector<float>> TrackX(const std::vector<Placed>& placed, float seconds) {
        std::vector<std::vector<float>> xs(placed.size());
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            Step();
            for (std::size_t i = 0; i < placed.size(); ++i)
                xs[i].push_back(placed[i].object->GetTransform().Position().x);
        }
        return xs;
    }

    // Whether a track crosses at one steady speed: every frame of motion, except the
    // first and last of each crossing, moves the same distance.
    static bool MovesLinearly(const std::vector<float>& xs) {
        float fastest = 0.0f;
        for (std::size_t i = 1; i < xs.size(); ++i) fastest = std::max(fastest, std::abs(xs[i] - xs[i - 1]));
        int uneven = 0;
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const float d = std::abs(xs[i] - xs[i - 1]);
            if (d > 1e-5f && std::abs(d - fastest) > 0.01f * fastest) ++uneven;
        }
        const int crossings = 8;  // at most, over the tracked time
        return uneven <= 2 * crossings;
    }

    static float Fastest(const std::vector<float>& xs) {
        float fastest = 0.0f;
        for (std::size_t i = 1; i < xs.size(); ++i) fastest = std::max(fastest, std::abs(xs[i] - xs[i - 1]));
        return fastest;
    }
};

TEST_F(MovingObstacleCreatorTest, NoBudgetPlacesNothing) {
    Build(0);
    for (int budget : {0, -3}) {
        creator->CreateMovingHazards(30, 0, budget, Path({{30, 2}}));
        EXPECT_TRUE(creator->MovingObstacles().empty()) << "budget " << budget;
    }
}

TEST_F(MovingObstacleCreatorTest, SingleMoversStartAtAnOuterLaneAndCrossLinearlyInThreeOrFourSeconds) {
    Build(0);
    // A budget as large as the level makes every row that may take a hazard take one.
    creator->CreateMovingHazards(20, 40, 20, Path({{30, 2}}));
    const std::vector<Placed> placed = Hazards(40);
    EXPECT_EQ(Rows(placed), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    for (const Placed& p : placed) {
        EXPECT_EQ(p.tag, "MovingObstacle");
        EXPECT_TRUE(p.object->ActiveSelf());
        EXPECT_EQ(std::abs(p.position.x), 3.5f);
        EXPECT_FLOAT_EQ(p.position.y, containerY);
        EXPECT_EQ(p.scale, glm::vec3(1.0f));
    }

    // A loop lasts at most 2 × (2 s rest + 4 s crossing).
    const auto xs = TrackX(placed, 12.5f);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const float start = placed[i].position.x;
        const auto [lo, hi] = std::minmax_element(xs[i].begin(), xs[i].end());
        EXPECT_NEAR(start < 0 ? *hi : *lo, -start, 0.01f) << "reaches the other side, row " << placed[i].row;
        EXPECT_TRUE(MovesLinearly(xs[i])) << "row " << placed[i].row;
        const float secondsPerCrossing = 7.0f / (Fastest(xs[i]) * 60.0f);
        EXPECT_TRUE(std::abs(secondsPerCrossing - 3.0f) < 0.02f || std::abs(secondsPerCrossing - 4.0f) < 0.02f)
            << secondsPerCrossing;
    }
}

TEST_F(MovingObstacleCreatorTest, RandomEasingsOnlyFromTheirLevelOn) {
    struct Case {
        int levelIndex;
        int minLevel;
        std::vector<Ease> eases;
        bool linear;
    };
    const Case cases[] = {
        {4, 5, {Ease::OutBounce}, true},   // below the level: always linear
        {5, 5, {Ease::OutBounce}, false},  // from the level on: drawn from the list
        {9, 5, {Ease::Linear}, true},
    };
    // The level index is read at each creation, so the cases run one level after another.
    Build(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        while (levels->CurrentLevelIndex() < c.levelIndex) levels->RegisterLevelWin();
        creator->_minLevelToChangeRandomPatternsEase = c.minLevel;
        creator->_easeTypes = c.eases;
        creator->ClearMovingObsticles();
        creator->CreateMovingHazards(6, 0, 6, Path({{10, 2}}));
        const std::vector<Placed> placed = Hazards(0);
        ASSERT_EQ(placed.size(), 3u);
        const auto xs = TrackX(placed, 12.5f);
        for (const auto& track : xs) EXPECT_EQ(MovesLinearly(track), c.linear);
    }
}

TEST_F(MovingObstacleCreatorTest, RowsByATurnNeverStartAHazardExceptTheLastTwo) {
    Build(0);
    struct Case {
        std::vector<int> path;
        int startIndex;
        std::vector<int> rows;
    };
    const Case cases[] = {
        // One turn between rows 9 and 10: rows 8, 9 and 10 stay free.
        {Path({{10, 2}, {20, 5}}), 0, {0, 2, 4, 6, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}},
        // Turns after row 0 and after row 12 of 15: rows 0, 1, 11 and 12 stay free; rows 13
        // and 14, the path's last two, are exempt.
        {Path({{1, 3}, {12, 6}, {2, 1}}), 0, {2, 4, 6, 8, 10, 13}},
        // The level laid out behind the finish line, turning after its second row: its first
        // rows stay free as well.
        {Path({{2, 4}, {10, 1}}), 37, {3, 5, 7, 9, 11}},
    };
    for (const Case& c : cases) {
        creator->ClearMovingObsticles();
        const int rowCount = static_cast<int>(c.path.size());
        creator->CreateMovingHazards(rowCount, c.startIndex, rowCount, c.path);
        EXPECT_EQ(Rows(Hazards(c.startIndex)), c.rows) << "level from world row " << c.startIndex;
    }
}

TEST_F(MovingObstacleCreatorTest, AcrossGroupsSweepStraightStretchesAsAWave) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowAcrossObstacles = 2;
        c._acrossTypeProbability = 1.0f;
    };
    Build(2);
    bool sawAlternating = false;
    bool sawOneWay = false;
    for (int attempt = 0; attempt < 40; ++attempt) {
        creator->ClearMovingObsticles();
        // Up to this level a group has N = 2: three movers, then two more free rows and
        // the free row after every placement, so the next group starts six rows later.
        creator->CreateMovingHazards(9, 100, 9, Path({{40, 3}}));
        const std::vector<Placed> placed = Hazards(100);
        ASSERT_EQ(Rows(placed), (std::vector<int>{0, 1, 2, 6, 7, 8}));
        for (int g = 0; g < 2; ++g) {
            const Placed* group = &placed[static_cast<std::size_t>(3 * g)];
            const bool alternating = group[0].position.x != group[1].position.x;
            (alternating ? sawAlternating : sawOneWay) = true;
            std::vector<float> loops;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(group[i].scale, glm::vec3(0.5f));
                EXPECT_FLOAT_EQ(group[i].position.y, containerY);
                // Alternating groups start from the left on even rows, from the right on odd ones.
                const float expectedX = alternating ? (group[i].row % 2 == 0 ? -3.5f : 3.5f) : group[0].position.x;
                EXPECT_EQ(group[i].position.x, expectedX);
                loops.push_back(Controller(*group[i].object).TweenerCore().Duration());
            }
            // A loop is 2 × (delay + crossing); the delays grow by spread / N per mover.
            const float step = (loops[1] - loops[0]) / 2.0f;
            EXPECT_NEAR(loops[2] - loops[1], loops[1] - loops[0], 1e-4f);
            EXPECT_GE(step, 0.1f / 2 - 1e-4f);
            EXPECT_LE(step, 0.3f / 2 + 1e-4f);
            // Delay 1..2 s; crossing 2..3 s, one second longer when alternating.
            const float first = loops[0] / 2.0f;
            EXPECT_GE(first, alternating ? 4.0f - 1e-4f : 3.0f - 1e-4f);
            EXPECT_LE(first, alternating ? 6.0f + 1e-4f : 5.0f + 1e-4f);
        }
    }
    EXPECT_TRUE(sawAlternating);
    EXPECT_TRUE(sawOneWay);
}

TEST_F(MovingObstacleCreatorTest, LargerGroupsLaterLeaveAsManyFreeRowsAsTheyHave) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowAcrossObstacles = 0;
        c._maxLevelToIncreassAcrossMovingCount = 3;
        c._acrossTypeProbability = 1.0f;
    };
    Build(8);  // five levels past it: N is drawn from 2 to 7
    std::map<int, int> sizes;
    for (int attempt = 0; attempt < 60; ++attempt) {
        creator->ClearMovingObsticles();
        creator->CreateMovingHazards(60, 0, 60, Path({{60, 4}}));
        const std::vector<int> rows = Rows(Hazards(0));
        // The first group runs on consecutive rows from row 0.
        std::size_t n = 1;
        while (n < rows.size() && rows[n] == rows[n - 1] + 1) ++n;
        const int movers = static_cast<int>(n);
        ++sizes[movers - 1];
        ASSERT_LT(n, rows.size());
        EXPECT_EQ(rows[n], 2 * (movers - 1) + 2) << "next group after a group of N = " << movers - 1;
    }
    EXPECT_EQ(sizes.begin()->first, 2);
    EXPECT_EQ(sizes.rbegin()->first, 7);
    EXPECT_TRUE(sizes.count(3)) << "a group of N = 3 (four rows) was drawn";
}

TEST_F(MovingObstacleCreatorTest, AGroupThatDoesNotFitItsStretchBecomesASingleMover) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowAcrossObstacles = 0;
        c._acrossTypeProbability = 1.0f;
    };
    Build(0);
    // Rows 0..2 on lane 2 are too short for three movers and a straight row after them;
    // from row 4 on, lane 5 is long enough.
    // Row 10 is too close to the end of the path for a group and takes a single mover too.
    creator->CreateMovingHazards(12, 0, 12, Path({{3, 2}, {9, 5}}));
    const std::vector<Placed> placed = Hazards(0);
    ASSERT_EQ(Rows(placed), (std::vector<int>{0, 4, 5, 6, 10}));
    const float scales[] = {1.0f, 0.5f, 0.5f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i].scale, glm::vec3(scales[i])) << i;
}

TEST_F(MovingObstacleCreatorTest, AcrossGroupsNeverRunOverAStretchInAnOuterLane) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowAcrossObstacles = 0;
        c._acrossTypeProbability = 1.0f;
    };
    Build(0);
    // The movers rest at x = -3.5 and 3.5, the centres of lanes 0 and 7: a group there
    // becomes a single mover, on the inner lanes it stays a group.
    for (int lane = 0; lane < 8; ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        creator->ClearMovingObsticles();
        creator->CreateMovingHazards(12, 0, 12, Path({{14, lane}}));
        const std::vector<Placed> placed = Hazards(0);
        const bool outer = lane == 0 || lane == 7;
        ASSERT_EQ(Rows(placed), outer ? (std::vector<int>{0, 2, 4, 6, 8, 10}) : (std::vector<int>{0, 1, 2, 6, 7, 8}));
        for (const Placed& p : placed) EXPECT_EQ(p.scale, glm::vec3(outer ? 1.0f : 0.5f));
    }
}

TEST_F(MovingObstacleCreatorTest, SwingingBarsStandOffTheSafeLaneAndSwingThroughTheTrackAxis) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowRotatingObstacles = 1;
        c._rotatingTypeProbability = 1.0f;
    };
    Build(1);
    creator->CreateMovingHazards(40, 0, 40, Path({{40, 4}}));
    const std::vector<Placed> placed = Hazards(0);
    // A bar takes its row and the three after it.
    EXPECT_EQ(Rows(placed), (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36}));
    for (const Placed& p : placed) {
        EXPECT_EQ(p.tag, "RotatingObstacle");
        const float column = p.position.x + 3.5f;
        EXPECT_EQ(column, std::round(column));
        EXPECT_TRUE(column == 3.0f || column == 5.0f) << "next to the safe lane, row " << p.row << ": " << column;
        EXPECT_FLOAT_EQ(p.position.y, containerY);
        EXPECT_EQ(p.scale, hazards_test::RotatingTemplateScale);
        EXPECT_NEAR(p.object->GetTransform().Forward().x, -1.0f, 1e-4f) << "starts across the track";
    }

    // Over a loop (at most 2 × (3 s + 4 s)) each bar points down the track and almost
    // across the other way, and never back up the track.
    std::vector<float> mostAlongZ(placed.size(), -1.0f);
    std::vector<float> mostAlongX(placed.size(), -1.0f);
    for (int f = 0; f < 14 * 60 + 30; ++f) {
        Step();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const glm::vec3 forward = placed[i].object->GetTransform().Forward();
            ASSERT_GT(forward.z, -0.05f);
            mostAlongZ[i] = std::max(mostAlongZ[i], forward.z);
            mostAlongX[i] = std::max(mostAlongX[i], forward.x);
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GT(mostAlongZ[i], 0.999f);
        EXPECT_GT(mostAlongX[i], 0.999f);
    }
}

TEST_F(MovingObstacleCreatorTest, BarsPastTheEndOfThePathKeepClearOfTheLaneItEndsIn) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowRotatingObstacles = 0;
        c._rotatingTypeProbability = 1.0f;
    };
    Build(0);
    // Truncated stretches can leave a level a few rows longer than its path. Rows 0 to 2
    // lie by the turn after row 1; row 3 is one of the path's last two.
    for (int attempt = 0; attempt < 30; ++attempt) {
        creator->ClearMovingObsticles();
        creator->CreateMovingHazards(12, 0, 12, Path({{2, 1}, {3, 6}}));
        const std::vector<Placed> placed = Hazards(0);
        ASSERT_EQ(Rows(placed), (std::vector<int>{3, 7, 11}));
        EXPECT_NE(placed[0].position.x + 3.5f, 6.0f);
        EXPECT_NE(placed[1].position.x + 3.5f, 6.0f);
        EXPECT_NE(placed[2].position.x + 3.5f, 6.0f);
    }
}

TEST_F(MovingObstacleCreatorTest, ClearingOldHazardsAtTheSwapGivesBackOnlyTheLevelLeft) {
    Build(0);
    creator->CreateMovingHazards(20, 0, 20, Path({{20, 2}}));
    const std::size_t first = creator->MovingObstacles().size();
    creator->CreateMovingHazards(20, 21, 20, Path({{20, 6}}));
    const std::vector<engine::SceneObject*> all = creator->MovingObstacles();
    ASSERT_GT(all.size(), first);
    Simulate(1.0f);

    creator->ClearOldMovingObstacles(21.0f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool old = i < first;
        EXPECT_EQ(all[i]->ActiveSelf(), !old) << i;
        EXPECT_EQ(Controller(*all[i]).TweenerCore().IsActive(), !old) << i;
    }
    EXPECT_EQ(creator->MovingObstacles(), std::vector<engine::SceneObject*>(all.begin() + first, all.end()));

    // The level after that is laid out behind; the next swap leaves only its hazards.
    creator->CreateMovingHazards(20, 42, 20, Path({{20, 1}}));
    const std::vector<engine::SceneObject*> third(creator->MovingObstacles().begin() + (all.size() - first),
                                                  creator->MovingObstacles().end());
    creator->ClearOldMovingObstacles(42.0f);
    EXPECT_EQ(creator->MovingObstacles(), third);
}

TEST_F(MovingObstacleCreatorTest, ClearingOldHazardsWhenTheLevelPlayedHasNoneForgetsThemAll) {
    Build(0);
    creator->CreateMovingHazards(20, 0, 20, Path({{20, 2}}));
    creator->CreateMovingHazards(20, 21, 0, Path({{20, 6}}));
    const std::vector<engine::SceneObject*> all = creator->MovingObstacles();
    ASSERT_FALSE(all.empty());
    creator->ClearOldMovingObstacles(21.0f);
    EXPECT_TRUE(creator->MovingObstacles().empty());
    for (engine::SceneObject* o : all) EXPECT_FALSE(o->ActiveSelf());
    creator->ClearOldMovingObstacles(50.0f);  // nothing left: nothing happens
    EXPECT_TRUE(creator->MovingObstacles().empty());
}

TEST_F(MovingObstacleCreatorTest, ClearingForARestartStopsEveryLoopAndThePoolHandsTheHazardsOutAgain) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToShowAcrossObstacles = 0;
        c._acrossTypeProbability = 1.0f;
    };
    Build(0);
    creator->CreateMovingHazards(30, 0, 30, Path({{30, 2}}));
    const std::vector<engine::SceneObject*> before = creator->MovingObstacles();
    ASSERT_FALSE(before.empty());
    Simulate(1.0f);
    creator->ClearMovingObsticles();
    EXPECT_TRUE(creator->MovingObstacles().empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    for (engine::SceneObject* o : before) EXPECT_FALSE(o->ActiveSelf());

    // Single movers this time: copies that went round as half-size group movers come
    // back at full size, with a motion of their own.
    creator->_acrossTypeProbability = 0.0f;
    creator->CreateMovingHazards(30, 0, 30, Path({{30, 2}}));
    const std::vector<Placed> again = Hazards(0);
    ASSERT_FALSE(again.empty());
    for (const Placed& p : again) {
        EXPECT_NE(std::find(before.begin(), before.end(), p.object), before.end()) << "a pooled copy is reused";
        EXPECT_EQ(p.scale, glm::vec3(1.0f));
        EXPECT_TRUE(Controller(*p.object).TweenerCore().IsActive());
    }
}

}  // namespace
