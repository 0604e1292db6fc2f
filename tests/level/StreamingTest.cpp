// SPDX-License-Identifier: MIT
// Level streaming: rows built ahead of the ball, walls cleared behind it, progress, swaps.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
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

// The worked example's first level: 36 rows, the finish line at 35.5, the next level
// (31 rows) from world row 36.
class Streaming : public testing_support::SceneFixture {
protected:
    GameScene g;
    std::vector<float> progress;
    testing_support::GameSceneOptions options;

    void SetUp() override {
        engine::Random::Seed(99);
        g = GameSceneBuilder::Build(scene, options);
        Begin();
        Step();  // the session builds its own first level
        g.generator->ClearLevel();
        g.generator->GenerateLevel(Level(3, {1.25f, 0.75f, 1.5f}), Level(3, {3.0f}));
        Step();  // rows 0 to 9
        g.generator->ProgressUpdatedEvent.Subscribe([this](float p) { progress.push_back(p); });
        // The next level's theme gets a rotation wave, so that the moment the theme hears
        // of the next level's rows shows.
        g.theme->_groupToRotate = g.theme->_groups;
        g.theme->_rotationProbability = 1.0f;
        g.theme->_maxLevelToStartRotation = 1;
        g.theme->_minAngle = g.theme->_maxAngle = 10;
        g.theme->_minRowCountForRotation = g.theme->_maxRowCountForRotation = 4;
    }

    // The bricks of a row's walls, and whether every one of them has been knocked loose.
    std::vector<engine::Rigidbody*> Bricks(int row) const {
        std::vector<engine::Rigidbody*> bodies;
        for (const engine::SceneObject* child : g.levelContainer->Children())
            if (child->ActiveInHierarchy() && child->CompareTag("WallGroup") &&
                child->GetTransform().LocalPosition().z == static_cast<float>(row))
                child->GetComponentsInChildren<engine::Rigidbody>(bodies);
        return bodies;
    }
    bool KnockedAway(int row) const {
        const std::vector<engine::Rigidbody*> bodies = Bricks(row);
        return !bodies.empty() && std::none_of(bodies.begin(), bodies.end(), [](engine::Rigidbody* b) {
            return b->IsKinematic();
        });
    }
    bool Standing(int row) const {
        const std::vector<engine::Rigidbody*> bodies = Bricks(row);
        return !bodies.empty() &&
               std::all_of(bodies.begin(), bodies.end(), [](engine::Rigidbody* b) { return b->IsKinematic(); });
    }

    // The ball enters a row on the safe lane just ahead of it.
    void Enter(int row) {
        const float z = static_cast<float>(row);
        g.generator->OnPlayerUpdate(glm::vec3(g.generator->GetLaneColumnByZ(z - 0.5f), 0.5f, z));
    }
    void EnterEach(int from, int to) {
        for (int r = from; r <= to; ++r) Enter(r);
    }
    int Objects(int row) const { return g.LiveAtRow("WallGroup", row) + g.LiveAtRow("Obstacle", row); }
    bool Built(int row) const { return Objects(row) == 8; }
    // Walls cleared, obstacle bricks still standing.
    bool WallsCleared(int row) const {
        return g.LiveAtRow("WallGroup", row) == 0 && g.LiveAtRow("Obstacle", row) == BlackCells(row);
    }
    int BlackCells(int row) const {
        int n = 0;
        for (int c = 0; c < 8; ++c)
            if (g.generator->BrickGrid()->GetElementType(row, c) == BrickType::Black) ++n;
        return n;
    }
};

TEST_F(Streaming, WorkedExampleBuildsTenAheadAndClearsFifteenBehind) {
    Enter(0);
    EXPECT_TRUE(Built(10));
    EXPECT_FALSE(Built(11));
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));

    EnterEach(1, 15);
    EXPECT_TRUE(Built(25));
    EXPECT_TRUE(WallsCleared(0));
    EXPECT_FALSE(WallsCleared(1));

    EnterEach(16, 24);
    EXPECT_TRUE(Built(34));
    EXPECT_TRUE(WallsCleared(9));
    EXPECT_FALSE(WallsCleared(10));

    // Row 35 stays empty before the finish line, and the theme hears of the next level.
    EXPECT_FALSE(g.theme->ShouldRotate());
    Enter(25);
    EXPECT_EQ(Objects(35), 0);
    EXPECT_EQ(g.generator->LastCreatedRowIndex(), 35);
    EXPECT_TRUE(g.theme->ShouldRotate());
    EXPECT_FALSE(WallsCleared(10));

    // The next level's rows follow right behind the gap.
    Enter(26);
    EXPECT_TRUE(Built(36));
    EXPECT_TRUE(WallsCleared(10));
    EXPECT_TRUE(WallsCleared(11));
    Enter(27);
    EXPECT_TRUE(Built(37));
    EXPECT_TRUE(WallsCleared(12));
    EXPECT_EQ(Objects(35), 0);
}

TEST_F(Streaming, ProgressCountsRowsOfTheLevelAndReachesOneAtItsEnd) {
    EnterEach(0, 37);
    ASSERT_EQ(progress.size(), 38u);
    for (int r = 0; r <= 36; ++r) EXPECT_FLOAT_EQ(progress[static_cast<std::size_t>(r)], r / 36.0f) << "row " << r;
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);  // clamped past the end
}

TEST_F(Streaming, StandingStillOrRollingBackDoesNothing) {
    EnterEach(0, 5);
    const std::size_t events = progress.size();
    g.generator->OnPlayerUpdate(glm::vec3(0.0f, 0.5f, 5.3f));  // still row 5
    Enter(5);
    Enter(3);
    g.generator->OnPlayerUpdate(glm::vec3(0.0f, 0.5f, -2.0f));
    EXPECT_EQ(progress.size(), events);
    EXPECT_FALSE(Built(16));
}

TEST_F(Streaming, CrossingSeveralRowsInOneFrameReportsOnceAndBuildsThemAll) {
    EnterEach(0, 5);
    progress.clear();
    Enter(8);
    EXPECT_EQ(progress, (std::vector<float>{8.0f / 36.0f}));
    EXPECT_TRUE(Built(16));
    EXPECT_TRUE(Built(17));
    EXPECT_TRUE(Built(18));
    EXPECT_FALSE(Built(19));
}

// The ball's row is the one whose cell holds it: row R spans z from R - 0.5 to R + 0.5.
TEST_F(Streaming, TheBallsRowChangesHalfwayBetweenRowCentres) {
    g.generator->OnPlayerUpdate(glm::vec3(0.0f, 0.5f, 0.49f));
    EXPECT_EQ(progress.size(), 1u);
    g.generator->OnPlayerUpdate(glm::vec3(0.0f, 0.5f, 0.5f));
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f / 36.0f);
}

// Jumping from row 23 to row 27 skips the step that finishes the current level: its last
// row is built all the same, the gap stays and the theme is told once.
TEST_F(Streaming, AJumpOverTheLevelsEndStillFinishesItsRows) {
    EnterEach(0, 23);
    EXPECT_FALSE(Built(34));
    Enter(27);
    EXPECT_TRUE(Built(34));
    EXPECT_EQ(Objects(35), 0);
    EXPECT_TRUE(Built(36));
    EXPECT_TRUE(Built(37));
    EXPECT_FALSE(Built(38));
    EXPECT_TRUE(g.theme->ShouldRotate());
    Enter(28);
    EXPECT_TRUE(Built(38));
}

TEST_F(Streaming, SwapMakesTheWaitingLevelCurrentAndSkipsOneBuildingStep) {
    EnterEach(0, 35);  // the ball stops at the finish line
    ASSERT_TRUE(Built(45));
    const std::vector<int> waitingPath = g.generator->NextSafePath();
    progress.clear();

    g.generator->SwapLevels(Level(3, {3.0f}));
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));
    EXPECT_EQ(g.generator->LevelStartIndex(), 36);
    EXPECT_EQ(g.generator->LevelEndIndex(), 66);  // its last row
    EXPECT_EQ(g.generator->SafePath(), waitingPath);
    EXPECT_EQ(g.generator->NextLevelStartIndex(), 67);
    EXPECT_EQ(g.generator->NextLevelEndIndex(), 66 + 31);
    // The old level keeps its obstacle bricks only.
    for (int r = 20; r <= 34; ++r) EXPECT_EQ(g.LiveAtRow("WallGroup", r), 0) << "row " << r;

    Enter(37);  // the skipped step
    EXPECT_FALSE(Built(46));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f / 30.0f);
    Enter(38);
    EXPECT_TRUE(Built(46));
    EXPECT_TRUE(Built(47));
    EXPECT_TRUE(Built(48));
    EXPECT_FALSE(Built(49));
}

TEST_F(Streaming, FinishLineMovesOnceProgressPassesHalfway) {
    EnterEach(0, 35);
    g.generator->SwapLevels(Level(3, {3.0f}));
    EnterEach(37, 51);  // progress 15/30: exactly half
    EXPECT_FLOAT_EQ(progress.back(), 0.5f);
    EXPECT_FLOAT_EQ(g.finishLine->GetTransform().Position().z, 35.5f);
    Enter(52);
    EXPECT_FLOAT_EQ(g.finishLine->GetTransform().Position().z, 65.5f);
    EXPECT_TRUE(g.finishLineCollider->IsEnabled());
    // It moves once; the rows of the new level are streamed as before.
    g.finishLine->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    EnterEach(53, 60);
    EXPECT_FLOAT_EQ(g.finishLine->GetTransform().Position().z, 0.0f);
    EXPECT_TRUE(Built(70));
}

class StreamingWithBodies : public Streaming {
protected:
    void SetUp() override {
        options.bricksWithBodies = true;
        options.blackBrickSpawnProbabilty = 0.0f;
        Streaming::SetUp();
    }
};

// Each row change knocks away the rows from the last one processed up to the ball's row.
// Neither the gap row nor the next level's first row is knocked before the swap; after
// it, entering row 37 knocks rows 36 and 37.
TEST_F(StreamingWithBodies, RowsEnteredAreKnockedApart) {
    EnterEach(0, 5);
    for (int r = 0; r <= 5; ++r) EXPECT_TRUE(KnockedAway(r)) << "row " << r;
    EXPECT_TRUE(Standing(6));

    EnterEach(6, 36);
    EXPECT_TRUE(KnockedAway(34));
    EXPECT_TRUE(Standing(36));
    g.generator->SwapLevels(Level(3, {3.0f}));
    EXPECT_TRUE(Standing(36));
    Enter(37);
    EXPECT_TRUE(KnockedAway(36));
    EXPECT_TRUE(KnockedAway(37));
    EXPECT_TRUE(Standing(38));
}

TEST_F(Streaming, LiveWallsStayBoundedHoweverLongTheLevel) {
    // 40 s at 10 rows per second, then a second long level swapped in.
    const std::vector<float> ones(40, 1.0f);
    g.generator->ClearLevel();
    g.generator->GenerateLevel(Level(40, ones), Level(40, ones));
    Step();
    int maxWalls = 0;
    int row = 0;
    for (; row < g.generator->LevelEndIndex(); ++row) {
        Enter(row);
        maxWalls = std::max(maxWalls, g.LiveUnderContainer("WallGroup"));
    }
    g.generator->SwapLevels(Level(40, ones));
    for (; row < g.generator->LevelEndIndex(); ++row) {
        Enter(row);
        maxWalls = std::max(maxWalls, g.LiveUnderContainer("WallGroup"));
    }
    // 15 rows behind the ball, its own row and 10 ahead, 8 cells each.
    EXPECT_GT(maxWalls, 100);
    EXPECT_LE(maxWalls, 26 * 8);
    // Never more walls than the pool made at start-up.
    EXPECT_EQ(g.pool->Copies("WallGroup").size(), 220u);
}

TEST_F(Streaming, RebuildClearsObstaclesOfLevelsLeftBehind) {
    EnterEach(0, 35);
    g.generator->SwapLevels(Level(3, {3.0f}));
    EnterEach(37, 40);
    // The old level's obstacle bricks are still standing behind the ball.
    int oldObstacles = 0;
    for (int r = 0; r < 36; ++r) oldObstacles += g.LiveAtRow("Obstacle", r);
    ASSERT_GT(oldObstacles, 0);

    g.generator->ClearLevel();
    EXPECT_EQ(g.LiveUnderContainer("Obstacle"), 0);
    EXPECT_EQ(g.LiveUnderContainer("WallGroup"), 0);
    EXPECT_EQ(g.LiveUnderContainer("PathCell"), 0);
}

TEST_F(Streaming, TwoRebuildsInOneFrameBuildTheFirstRowsOnce) {
    for (int i = 0; i < 2; ++i) {
        g.generator->ClearLevel();
        g.generator->GenerateLevel(Level(3, {3.0f}), Level(3, {3.0f}));
    }
    Step();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(Objects(r), 8) << "row " << r;
    EXPECT_EQ(g.LiveUnderContainer("WallGroup") + g.LiveUnderContainer("Obstacle"), 80);
}

}  // namespace
