// SPDX-License-Identifier: MIT
// Path line: one pooled segment per row along the safe lane, a crosswise run at each
// lane change, and the lines of the current and next level kept and given back in step.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/level/PathLineDrawer.h"
#include "game/session/LevelData.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

// Where the reference cell stands: the offset of every cell.
const glm::vec3 Offset(0.25f, 0.01f, -0.5f);

// A cell as the drawer should place it: column, row (in the container's space) and
// whether it runs crosswise.
struct Cell {
    float x, z;
    bool crosswise;
};

class PathLine : public testing_support::SceneFixture {
protected:
    engine::SceneObject* container = nullptr;
    game::ObjectPool* pool = nullptr;
    game::PathLineDrawer* drawer = nullptr;

    void SetUp() override {
        engine::SceneObject& cell = scene.CreateObject("PathCell template");
        cell.SetTag("PathCell");
        cell.SetActive(false);
        engine::SceneObject& reference = scene.CreateObject("PathCellReference");
        reference.GetTransform().SetPosition(Offset);
        container = &scene.CreateObject("LevelContainer");
        container->GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));

        pool = &scene.CreateObject("Pool").AddComponent<game::ObjectPool>();
        pool->_descriptions.push_back(game::PoolableItemDescription{8, &cell, true});
        drawer = &scene.CreateObject("PathLine").AddComponent<game::PathLineDrawer>();
        drawer->_pathCell = &reference;
        drawer->_objectPool = pool;
        Begin();
        // Moving the reference after waking changes nothing: the offset was taken then.
        reference.GetTransform().SetPosition(glm::vec3(5.0f));
    }

    void ExpectCells(const std::vector<Cell>& expected) const {
        ASSERT_EQ(drawer->pathCells.size(), expected.size());
        const glm::quat crosswise = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        for (std::size_t n = 0; n < expected.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "cell " << n);
            const engine::SceneObject* cell = drawer->pathCells[n];
            EXPECT_TRUE(cell->ActiveInHierarchy());
            EXPECT_EQ(cell->Parent(), container);
            const glm::vec3 p = cell->GetTransform().LocalPosition() - Offset;
            EXPECT_FLOAT_EQ(p.x, expected[n].x);
            EXPECT_NEAR(p.y, 0.0f, 1e-6f);
            EXPECT_NEAR(p.z, expected[n].z, 1e-5f);
            const glm::quat q = cell->GetTransform().LocalRotation();
            EXPECT_NEAR(std::abs(glm::dot(q, expected[n].crosswise ? crosswise : glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
        }
    }
};

struct PathCase {
    const char* name;
    std::vector<int> safePath;
    int startIndex;
    std::vector<Cell> cells;
};

class PathLineCases : public PathLine, public testing::WithParamInterface<PathCase> {};

TEST_P(PathLineCases, CellsFollowTheSafePath) {
    drawer->DrawPath(GetParam().safePath, container, GetParam().startIndex);
    ExpectCells(GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathLineCases,
    testing::Values(
        // At a turn the turning row already shows the new lane, with a crosswise run to it
        // a tenth of a row further on; the last row gets no cell.
        PathCase{"WorkedExample", {5, 5, 5, 2, 2}, 0,
                 {{5, 0, false}, {5, 1, false}, {2, 2, false}, {2, 2.1f, true}, {3, 2.1f, true}, {4, 2.1f, true},
                  {2, 3, false}}},
        PathCase{"WideTurnLeft", {6, 1}, 40,
                 {{1, 40, false}, {1, 40.1f, true}, {2, 40.1f, true}, {3, 40.1f, true}, {4, 40.1f, true},
                  {5, 40.1f, true}}},
        PathCase{"NeighbourLaneRight", {3, 3, 4, 4}, 100,
                 {{3, 100, false}, {4, 101, false}, {3, 101.1f, true}, {4, 102, false}}},
        PathCase{"Straight", {0, 0, 0}, 7, {{0, 7, false}, {0, 8, false}}},
        PathCase{"SingleRow", {4}, 0, {}},
        PathCase{"Empty", {}, 0, {}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(PathLine, ACrosswiseCellRunsAlongTheTrackWidth) {
    drawer->DrawPath({2, 3}, container, 0);
    ASSERT_EQ(drawer->pathCells.size(), 2u);
    // A segment runs along its local +z; turned, it runs towards +x, to the next column.
    const glm::vec3 along = drawer->pathCells[1]->GetTransform().TransformDirection(glm::vec3(0, 0, 1));
    EXPECT_NEAR(along.x, 1.0f, 1e-5f);
    EXPECT_NEAR(along.z, 0.0f, 1e-5f);
}

TEST_F(PathLine, DrawingAddsAndClearingGivesEveryCellBack) {
    drawer->ClearPath();  // nothing drawn yet: nothing happens
    EXPECT_TRUE(drawer->pathCells.empty());

    drawer->DrawPath({1, 1, 4}, container, 0);   // 2 + 3 crosswise
    drawer->DrawPath({4, 4, 4}, container, 10);  // drawn again without clearing: both stay
    ASSERT_EQ(drawer->pathCells.size(), 7u);
    EXPECT_FLOAT_EQ(drawer->pathCells[5]->GetTransform().LocalPosition().z - Offset.z, 10.0f);
    const std::vector<engine::SceneObject*> drawn = drawer->pathCells;

    drawer->ClearPath();
    EXPECT_TRUE(drawer->pathCells.empty());
    for (const engine::SceneObject* cell : drawn) EXPECT_FALSE(cell->ActiveSelf());
    // The same cells serve the next line; the pool did not grow for it.
    const std::size_t copies = pool->Copies("PathCell").size();
    drawer->DrawPath({4, 4, 1, 1}, container, 0);
    EXPECT_EQ(drawer->pathCells.size(), 6u);
    EXPECT_EQ(pool->Copies("PathCell").size(), copies);
}

// The line cells a safe path needs: one per row but the last, plus the lanes crossed.
int CellsFor(const std::vector<int>& path) {
    int n = 0;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) n += 1 + std::abs(path[k + 1] - path[k]);
    return n;
}

// A level of that many seconds with freshly drawn stretches.
game::LevelData Drawn(int seconds) {
    game::LevelData data(seconds, game::IntervalData(0.8f, 2.5f, 0.2f, 0.2f), 0);
    data.GenerateIntervals();
    return data;
}

class PathLineInGame : public testing_support::SceneFixture {
protected:
    GameScene g;

    void SetUp() override {
        engine::Random::Seed(314);
        g = GameSceneBuilder::Build(scene);
        Begin();
        Step();  // the session builds the current and the next level
    }

    // Each drawer holds exactly its level's line, with an unrotated cell on every row of
    // the level but its last, in the lane the path takes next.
    void ExpectLine(const game::PathLineDrawer& drawer, const std::vector<int>& path, int startIndex) const {
        ASSERT_EQ(static_cast<int>(drawer.pathCells.size()), CellsFor(path));
        std::size_t n = 0;
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            const glm::vec3 p = drawer.pathCells[n]->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(path[k + 1])) << "row " << k;
            EXPECT_FLOAT_EQ(p.z, static_cast<float>(startIndex + static_cast<int>(k))) << "row " << k;
            EXPECT_EQ(drawer.pathCells[n]->Parent(), g.levelContainer);
            n += 1 + static_cast<std::size_t>(std::abs(path[k + 1] - path[k]));
        }
    }
    void ExpectBothLines() const {
        const game::LevelGenerator& gen = *g.generator;
        ExpectLine(*gen._currentPathLineDrawer, gen.SafePath(), gen.LevelStartIndex());
        ExpectLine(*gen._nextPathLineDrawer, gen.NextSafePath(), gen.LevelEndIndex());
        // Nothing else is out of the pool: no line is left behind by a rebuild or a swap.
        EXPECT_EQ(g.LivePooled("PathCell"), CellsFor(gen.SafePath()) + CellsFor(gen.NextSafePath()));
    }
};

TEST_F(PathLineInGame, BothLevelsLinesFollowTheirSafePathsThroughRebuildsAndSwaps) {
    ExpectBothLines();
    for (int round = 0; round < 3; ++round) {
        g.generator->ClearLevel();
        g.generator->GenerateLevel(Drawn(2 + round), Drawn(3));
        ExpectBothLines();
    }
    // Moving on: the waiting level's line becomes the current one, the old line goes back.
    const std::vector<engine::SceneObject*> waiting = g.generator->_nextPathLineDrawer->pathCells;
    g.generator->SwapLevels(Drawn(2));
    EXPECT_EQ(g.generator->_currentPathLineDrawer->pathCells, waiting);
    ExpectBothLines();
}

}  // namespace
