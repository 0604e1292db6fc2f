// SPDX-License-Identifier: MIT
// Level layout: grid size, safe path, stretch ends, turning rows, lane lookup, finish line.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/level/FinishLineWall.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PathLineDrawer.h"
#include "game/session/LevelData.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using game::BrickType;
using game::LevelData;
using testing_support::GameScene;
using testing_support::GameSceneBuilder;

LevelData Level(int duration, std::vector<float> intervals) {
    LevelData data(duration, game::IntervalData(0.8f, 2.5f, 0.2f, 0.2f), 0);
    data.GetIntervals() = std::move(intervals);
    return data;
}

class LevelLayout : public testing_support::SceneFixture {
protected:
    GameScene g;

    void SetUp() override {
        engine::Random::Seed(1234);
        g = GameSceneBuilder::Build(scene);
        Begin();
        Step();  // the session builds its own first level
    }

    void Generate(const LevelData& current, const LevelData& next) {
        g.generator->ClearLevel();
        g.generator->GenerateLevel(current, next);
    }

    // Lane of each stretch, read back from the safe path at the stretch's first row.
    static std::vector<int> StretchLanes(const std::vector<int>& path) {
        std::vector<int> lanes;
        for (std::size_t k = 0; k < path.size(); ++k)
            if (k == 0 || path[k] != path[k - 1]) lanes.push_back(path[k]);
        return lanes;
    }
};

// 1.25 s, 0.75 s and 1.5 s at 10 rows per second: rows 0-11, 12-19 and 20-34.
TEST_F(LevelLayout, WorkedExampleLaysOutThreeStretches) {
    Generate(Level(3, {1.25f, 0.75f, 1.5f}), Level(3, {3.0f}));
    const game::LevelGenerator& gen = *g.generator;
    const game::Grid& grid = *gen.BrickGrid();

    const std::vector<int>& path = gen.SafePath();
    ASSERT_EQ(path.size(), 35u);
    const int a = path[0], b = path[12], c = path[20];
    for (int k = 0; k < 35; ++k) {
        const int expected = k < 12 ? a : (k < 20 ? b : c);
        EXPECT_EQ(path[static_cast<std::size_t>(k)], expected) << "row " << k;
        EXPECT_EQ(grid.GetElementType(k, expected), BrickType::White) << "row " << k;
    }
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    // Black bricks close the first two stretches; the last one ends on a white cell.
    EXPECT_EQ(grid.GetElementType(12, a), BrickType::Black);
    EXPECT_EQ(grid.GetElementType(20, b), BrickType::Black);
    EXPECT_EQ(grid.GetElementType(35, c), BrickType::White);
    EXPECT_EQ(gen.GetTurningRows(), (std::vector<int>{11, 19}));

    // The grid grew from 30 random rows to hold the last end cell.
    EXPECT_EQ(grid.RowCount(), 36);
    EXPECT_EQ(gen.LevelStartIndex(), 0);
    EXPECT_EQ(gen.LevelEndIndex(), 36);
    EXPECT_EQ(gen.NextLevelStartIndex(), 37);
    EXPECT_EQ(gen.NextLevelEndIndex(), 36 + gen.NextBrickGrid()->RowCount());
    EXPECT_FLOAT_EQ(g.finishLine->GetTransform().Position().z, 35.5f);
    EXPECT_TRUE(g.finishLineCollider->IsEnabled());
    EXPECT_EQ(g.finishLineWall->Cubes().size(), 52u);

    // Generation touches types only; the first rows of bricks come a frame later.
    EXPECT_EQ(g.LiveUnderContainer("WallGroup") + g.LiveUnderContainer("Obstacle"), 0);
    Step();
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(g.LiveAtRow("WallGroup", r) + g.LiveAtRow("Obstacle", r), 8) << "row " << r;
    EXPECT_EQ(g.LiveAtRow("WallGroup", 10) + g.LiveAtRow("Obstacle", 10), 0);
}

TEST_F(LevelLayout, TheNextLevelLiesRightBehindWithItsOwnPath) {
    Generate(Level(3, {1.25f, 0.75f, 1.5f}), Level(2, {1.0f, 1.0f}));
    const game::LevelGenerator& gen = *g.generator;
    // Its first row is world row 36, its path starts there and its first lane differs
    // from the last lane of the level before it.
    ASSERT_EQ(gen.NextSafePath().size(), 20u);
    EXPECT_NE(gen.NextSafePath().front(), gen.SafePath().back());
    EXPECT_EQ(gen.NextTurningRows(), (std::vector<int>{36 + 9}));
    EXPECT_EQ(gen.NextBrickGrid()->GetElementType(10, gen.NextSafePath()[0]), BrickType::Black);
    EXPECT_EQ(gen.NextLevelEndIndex(), 36 + 21);
    // The path line and arrows of the next level are drawn at once, behind the current one.
    ASSERT_FALSE(g.nextPathLine->pathCells.empty());
    EXPECT_FLOAT_EQ(g.nextPathLine->pathCells.front()->GetTransform().LocalPosition().z, 36.0f);
    ASSERT_EQ(g.nextArrows->Rows().size(), 1u);
    EXPECT_FLOAT_EQ(g.nextArrows->Rows()[0][0]->GetTransform().LocalPosition().z, 45.1f);
}

// Over many stretches the safe path takes every lane of the row, edges included.
TEST_F(LevelLayout, ConsecutiveStretchesNeverShareALaneAcrossLevelsAndRebuildsAndUseEveryLane) {
    int previousLast = -1;
    constexpr int kLanes = 8;  // bricks across a row
    std::vector<int> stretchesInLane(kLanes, 0);
    for (int round = 0; round < 40; ++round) {
        Generate(Level(3, {0.5f, 0.4f, 0.3f, 0.6f, 0.5f, 0.7f}), Level(3, {0.9f, 0.8f, 1.3f}));
        const std::vector<int> current = StretchLanes(g.generator->SafePath());
        const std::vector<int> next = StretchLanes(g.generator->NextSafePath());
        for (const std::vector<int>* lanes : {&current, &next})
            for (int lane : *lanes) {
                ASSERT_GE(lane, 0);
                ASSERT_LT(lane, kLanes);
                ++stretchesInLane[static_cast<std::size_t>(lane)];
            }
        ASSERT_EQ(current.size(), 6u);
        ASSERT_EQ(next.size(), 3u);
        if (previousLast >= 0) {
            EXPECT_NE(current.front(), previousLast);
        }
        EXPECT_NE(next.front(), current.back());
        previousLast = next.back();
    }
    // 360 stretches over 8 lanes: about 45 each.
    for (int lane = 0; lane < kLanes; ++lane) EXPECT_GE(stretchesInLane[static_cast<std::size_t>(lane)], 20) << "lane " << lane;
}

// 0.05 s at 10 rows per second covers half a row: no row of its own, and its black end
// cell falls on the row where the stretch before it ended.
TEST_F(LevelLayout, AStretchShorterThanARowAddsNoRowButStillEndsBlack) {
    g.generator->_blackBrickSpawnProbabilty = 0.0f;
    Generate(Level(2, {1.0f, 0.05f, 1.0f}), Level(3, {3.0f}));
    const game::LevelGenerator& gen = *g.generator;
    const game::Grid& grid = *gen.BrickGrid();
    const std::vector<int>& path = gen.SafePath();
    ASSERT_EQ(path.size(), 20u);  // rows 0-9 and 10-19
    const int first = path[0];
    const int last = path[10];
    EXPECT_EQ(gen.GetTurningRows(), (std::vector<int>{9, 9}));
    // The tiny stretch's lane is black on row 10; the lane after it is open there.
    int blackOnRow10 = 0;
    for (int column = 0; column < 8; ++column)
        if (column != first && column != last && grid.GetElementType(10, column) == BrickType::Black) ++blackOnRow10;
    EXPECT_EQ(blackOnRow10, 1);
    EXPECT_EQ(grid.GetElementType(10, last), BrickType::White);
    EXPECT_EQ(grid.GetElementType(20, last), BrickType::White);
    EXPECT_EQ(grid.RowCount(), 21);
}

TEST_F(LevelLayout, StretchesLongerThanTheLevelGrowTheGrid) {
    Generate(Level(2, {1.5f, 1.5f}), Level(3, {3.0f}));
    EXPECT_EQ(g.generator->BrickGrid()->RowCount(), 31);
    EXPECT_EQ(g.generator->SafePath().size(), 30u);
    EXPECT_EQ(g.generator->LevelEndIndex(), 31);
}

TEST_F(LevelLayout, WithoutBlackBricksOnlyStretchEndsAreBlack) {
    g.generator->_blackBrickSpawnProbabilty = 0.0f;
    Generate(Level(3, {1.25f, 0.75f, 1.5f}), Level(3, {3.0f}));
    const game::Grid& grid = *g.generator->BrickGrid();
    const std::vector<int>& path = g.generator->SafePath();
    std::vector<std::pair<int, int>> black;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < 8; ++c)
            if (grid.GetElementType(r, c) == BrickType::Black) black.emplace_back(r, c);
    EXPECT_EQ(black, (std::vector<std::pair<int, int>>{{12, path[0]}, {20, path[12]}}));
}

struct LaneCase {
    float z;
    int expectedLaneRow;  // world row whose lane is returned; -1: last row of the current path
    bool nextLevel;
};

// With the first level at rows 0-35: the lane of row floor(z) + 1 in the current level,
// clamped to its path; in the level behind, the lane of row floor(z) itself.
TEST_F(LevelLayout, LaneLookupFollowsTheRowAheadOfDepth) {
    Generate(Level(3, {1.25f, 0.75f, 1.5f}), Level(2, {1.0f, 1.0f}));
    const game::LevelGenerator& gen = *g.generator;
    const std::vector<int>& path = gen.SafePath();
    const std::vector<int>& next = gen.NextSafePath();
    const LaneCase cases[] = {
        {-5.0f, 0, false},  {-0.2f, 0, false},  {10.9f, 11, false}, {11.0f, 12, false},
        {34.5f, -1, false}, {35.0f, -1, false}, {36.2f, 36, true},  {46.7f, 46, true},
    };
    for (const LaneCase& c : cases) {
        const int lane = c.nextLevel ? next[static_cast<std::size_t>(c.expectedLaneRow - 36)]
                         : c.expectedLaneRow < 0 ? path.back()
                                                 : path[static_cast<std::size_t>(c.expectedLaneRow)];
        EXPECT_FLOAT_EQ(gen.GetLaneColumnByZ(c.z), static_cast<float>(lane) - 3.5f) << "z " << c.z;
    }
}

// Only a level length below one second gives a level without stretches; the ball then
// takes the lane of the level behind it.
TEST_F(LevelLayout, LaneLookupOnALevelWithoutPathUsesTheNextLevelsLane) {
    Generate(Level(0, {}), Level(2, {2.0f}));
    ASSERT_TRUE(g.generator->SafePath().empty());
    const float nextLane = static_cast<float>(g.generator->NextSafePath().front()) - 3.5f;
    EXPECT_FLOAT_EQ(g.generator->GetLaneColumnByZ(-5.0f), nextLane);
}

TEST_F(LevelLayout, PathLineAndArrowsFollowTheSafePath) {
    Generate(Level(3, {1.25f, 0.75f, 1.5f}), Level(3, {3.0f}));
    const std::vector<int>& path = g.generator->SafePath();
    const int a = path[0], b = path[12], c = path[20];
    // One straight cell per row but the last, plus a crosswise run at each turn.
    const std::size_t crosswise = static_cast<std::size_t>(std::abs(a - b) + std::abs(b - c));
    EXPECT_EQ(g.currentPathLine->pathCells.size(), 34u + crosswise);
    // Four arrows per lane crossed, on the two turning rows.
    ASSERT_EQ(g.currentArrows->Rows().size(), 2u);
    EXPECT_EQ(g.currentArrows->Rows()[0].size(), static_cast<std::size_t>(4 * std::abs(a - b)));
    EXPECT_EQ(g.currentArrows->Rows()[1].size(), static_cast<std::size_t>(4 * std::abs(b - c)));
    EXPECT_FLOAT_EQ(g.currentArrows->Rows()[1][0]->GetTransform().LocalPosition().z, 19.1f);
}

// Every hazard is checked against the lanes of the rows it stands on, in both levels, when
// the levels are laid out from scratch and when the level behind is laid out at a swap:
// no placement starts next to a turn (a level's first and last two hazard rows are exempt),
// an across group stays on one straight lane and a bar never stands in its row's safe lane.
TEST_F(LevelLayout, HazardsKeepClearOfTurnsOnTheRowsTheyStandOn) {
    game::MovingObstacleCreator& hazards = *g.hazards;
    hazards._acrossTypeProbability = 0.3f;
    hazards._rotatingTypeProbability = 0.4f;
    const auto busyLevel = [] {
        LevelData data(6, game::IntervalData(0.3f, 0.9f, 0.3f, 0.3f), 30);
        data.GenerateIntervals();
        return data;
    };
    int checked[2] = {0, 0};
    const auto check = [&](const char* when) {
        const game::LevelGenerator& gen = *g.generator;
        // The level behind starts right after the current level's last row.
        const int nextStart = gen.LevelEndIndex();
        for (const game::MovingHazardPlacement& h : hazards.Placements()) {
            if (h.groupIndex != 0) continue;
            const int world = h.startIndex + h.row;
            const bool behind = world >= nextStart;
            const std::vector<int>& path = behind ? gen.NextSafePath() : gen.SafePath();
            const int pathStart = behind ? nextStart : gen.LevelStartIndex();
            const int k = world - pathStart;
            const int firstHazardRow = h.startIndex - pathStart;
            const int size = static_cast<int>(path.size());
            SCOPED_TRACE(std::string(when) + (behind ? ", level behind" : ", current level") + ", path row " +
                         std::to_string(k));
            ASSERT_GE(k, 0);
            const auto lane = [&](int r) { return path[static_cast<std::size_t>(std::clamp(r, 0, size - 1))]; };
            if (k > firstHazardRow && k < size - 2) {
                for (int r = std::max(k - 1, 0); r < k + 2; ++r) EXPECT_EQ(lane(r), lane(r + 1)) << "turn at " << r;
            }
            if (h.kind == game::MovingHazardKind::Swinging) {
                EXPECT_NE(h.column, lane(k));
            }
            if (h.kind == game::MovingHazardKind::Across) {
                for (int r = k; r < k + h.groupSize; ++r) EXPECT_EQ(lane(r), lane(k)) << "row " << r;
            }
            ++checked[behind ? 1 : 0];
        }
    };
    for (int round = 0; round < 30; ++round) {
        Generate(busyLevel(), busyLevel());
        check("laid out from scratch");
        g.generator->SwapLevels(busyLevel());
        check("laid out at a swap");
    }
    EXPECT_GT(checked[0], 100);
    EXPECT_GT(checked[1], 100);
}

}  // namespace
