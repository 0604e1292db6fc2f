// SPDX-License-Identifier: MIT
// Force arrows: rows of pooled arrows at the turns of the safe path, a lit arrow running
// along every row on scaled time, and the rows cleared with their level.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/session/LevelData.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

const glm::vec4 Normal(0.2f, 0.2f, 0.2f, 1.0f);
const glm::vec4 Highlighted(0.9f, 0.9f, 0.9f, 1.0f);
const glm::vec4 Lit(1.0f, 0.8f, 0.0f, 1.0f);

class ForceArrows : public testing_support::SceneFixture {
protected:
    game::ObjectPool* pool = nullptr;
    game::ForceArrowsDrawer* drawer = nullptr;

    void SetUp() override {
        // An arrow as the game has it: the sprite sits on a child named "View".
        engine::SceneObject& arrow = scene.CreateObject("Arrow template");
        arrow.SetTag("Arrow");
        arrow.SetActive(false);
        scene.CreateObject("View", &arrow).AddComponent<engine::SpriteRenderer>("arrow");

        pool = &scene.CreateObject("Pool").AddComponent<game::ObjectPool>();
        pool->_descriptions.push_back(game::PoolableItemDescription{16, &arrow, true});
        engine::SceneObject& o = scene.CreateObject("Arrows");
        o.GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
        drawer = &o.AddComponent<game::ForceArrowsDrawer>();
        drawer->_objectPool = pool;
        drawer->_normalColor = Normal;
        drawer->_highlightColor = Highlighted;
        drawer->_animateColor = Lit;
        // A step a little over 31 frames of 1/60 s, so that float sums never land on it.
        drawer->_stepDuration = 0.51f;
        Begin();
    }

    // Place of the lit arrow in a row; the arrow count when none is lit; -1 when the
    // row is not in the animated colours at all.
    int LitPlace(std::size_t row) const {
        const auto& sprites = drawer->Renderers()[row];
        int lit = static_cast<int>(sprites.size());
        for (std::size_t j = 0; j < sprites.size(); ++j) {
            const glm::vec4 c = sprites[j]->Color();
            if (c == Lit && lit == static_cast<int>(sprites.size()))
                lit = static_cast<int>(j);
            else if (c != Highlighted)
                return -1;
        }
        return lit;
    }
    bool AllColored(const glm::vec4& color) const {
        for (const auto& row : drawer->Renderers())
            for (const engine::SpriteRenderer* s : row)
                if (s->Color() != color) return false;
        return true;
    }
};

struct TurnCase {
    const char* name;
    int from, to;
    std::vector<float> xs;
    bool reversed;
};
class ForceArrowTurns : public ForceArrows, public testing::WithParamInterface<TurnCase> {};

// A turn at level row 10 of a level that starts at world row 100.
TEST_P(ForceArrowTurns, ARowOfArrowsCrossesFromTheOldLaneTowardsTheNew) {
    std::vector<int> path(20, GetParam().from);
    for (std::size_t k = 11; k < path.size(); ++k) path[k] = GetParam().to;
    drawer->DrawArrows(path, 100);

    ASSERT_EQ(drawer->Rows().size(), 1u);
    const auto& row = drawer->Rows()[0];
    ASSERT_EQ(row.size(), GetParam().xs.size());
    EXPECT_EQ(drawer->RowAnimationIndexes(), std::vector<int>{0});
    for (std::size_t j = 0; j < row.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "arrow " << j);
        const engine::Transform& t = row[j]->GetTransform();
        EXPECT_TRUE(row[j]->ActiveInHierarchy());
        EXPECT_EQ(row[j]->Parent(), &drawer->Object());
        EXPECT_FLOAT_EQ(t.LocalPosition().x, GetParam().xs[j]);
        EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(t.LocalPosition().z, 110.1f);
        // An unturned arrow points towards +x; the arrows point at the new lane.
        const glm::vec3 pointing = t.TransformDirection(glm::vec3(1, 0, 0));
        EXPECT_NEAR(pointing.x, GetParam().reversed ? -1.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(pointing.z, 0.0f, 1e-5f);
        // Its sprite is in the row's list, freshly drawn in the normal colour.
        EXPECT_EQ(drawer->Renderers()[0][j], row[j]->FindChild("View")->GetComponent<engine::SpriteRenderer>());
        EXPECT_EQ(drawer->Renderers()[0][j]->Color(), Normal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ForceArrowTurns,
    testing::Values(TurnCase{"Right", 2, 5, {2, 2.25f, 2.5f, 2.75f, 3, 3.25f, 3.5f, 3.75f, 4, 4.25f, 4.5f, 4.75f}, false},
                    TurnCase{"Left", 5, 2, {5, 4.75f, 4.5f, 4.25f, 4, 3.75f, 3.5f, 3.25f, 3, 2.75f, 2.5f, 2.25f}, true},
                    TurnCase{"NeighbourLeft", 1, 0, {1, 0.75f, 0.5f, 0.25f}, true}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(ForceArrows, OnlyTurnsGetArrowsOneRowEach) {
    drawer->DrawArrows({3, 3, 3, 3}, 0);  // straight
    drawer->DrawArrows({4}, 0);           // too short to turn
    EXPECT_TRUE(drawer->Rows().empty());
    EXPECT_EQ(pool->Copies("Arrow").size(), 16u);

    drawer->DrawArrows({0, 0, 2, 2, 2, 1, 7}, 50);
    ASSERT_EQ(drawer->Rows().size(), 3u);
    EXPECT_EQ(drawer->Rows()[0].size(), 8u);
    EXPECT_EQ(drawer->Rows()[1].size(), 4u);
    EXPECT_EQ(drawer->Rows()[2].size(), 24u);  // the pool grows for a wide turn
    EXPECT_FLOAT_EQ(drawer->Rows()[0][0]->GetTransform().LocalPosition().z, 51.1f);
    EXPECT_FLOAT_EQ(drawer->Rows()[1][0]->GetTransform().LocalPosition().z, 54.1f);
    EXPECT_FLOAT_EQ(drawer->Rows()[2][0]->GetTransform().LocalPosition().z, 55.1f);
    EXPECT_EQ(drawer->RowAnimationIndexes(), (std::vector<int>{0, 0, 0}));
}

// Rows of 12 and 4 arrows: the lit arrow moves one place per step, then one step lights
// none, and every row starts over on its own count while all rows step together.
TEST_F(ForceArrows, ALitArrowRunsAlongEveryRowOnePlacePerStep) {
    std::vector<int> path{2, 2, 5, 5, 4, 4};
    drawer->DrawArrows(path, 0);
    ASSERT_EQ(drawer->Rows().size(), 2u);
    ASSERT_EQ(drawer->Rows()[0].size(), 12u);
    ASSERT_EQ(drawer->Rows()[1].size(), 4u);

    // The first frame highlights every arrow.
    Step();
    EXPECT_TRUE(AllColored(Highlighted));

    std::vector<int> longRow, shortRow;
    std::vector<int> stepFrames;
    int last0 = LitPlace(0), last1 = LitPlace(1);
    for (int frame = 2; frame <= 2 + 32 * 15; ++frame) {
        Step();
        const int p0 = LitPlace(0), p1 = LitPlace(1);
        ASSERT_NE(p0, -1) << "frame " << frame;
        ASSERT_NE(p1, -1) << "frame " << frame;
        if (p0 != last0 || p1 != last1) {
            stepFrames.push_back(frame);
            longRow.push_back(p0);
            shortRow.push_back(p1);
        }
        last0 = p0;
        last1 = p1;
    }
    EXPECT_EQ(longRow, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1}));
    EXPECT_EQ(shortRow, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    // A step at most once per step duration: 31 frames of waiting, then the step.
    for (std::size_t s = 1; s < stepFrames.size(); ++s) EXPECT_EQ(stepFrames[s] - stepFrames[s - 1], 32);
}

TEST_F(ForceArrows, TheAnimationWaitsWhileTheGameIsFrozen) {
    drawer->DrawArrows({0, 1}, 0);
    Step(40);
    const int lit = LitPlace(0);
    time().SetTimeScale(0.0f);
    Step();
    Step(200);
    EXPECT_EQ(LitPlace(0), lit);
    time().SetTimeScale(1.0f);
    Step(40);
    EXPECT_NE(LitPlace(0), lit);
}

TEST_F(ForceArrows, HighlightSwitchesBetweenTheTwoRowColours) {
    drawer->DrawArrows({0, 2, 1}, 0);
    drawer->Highlight(true);
    EXPECT_TRUE(AllColored(Highlighted));
    drawer->Highlight(false);
    EXPECT_TRUE(AllColored(Normal));
}

TEST_F(ForceArrows, ClearingGivesTheArrowsBackAndNewRowsStartAtTheFirstArrow) {
    drawer->DrawArrows({0, 2, 2, 3}, 0);
    Step(32 * 3);  // rows part-way through their run
    ASSERT_NE(drawer->RowAnimationIndexes()[0], 0);
    const std::vector<std::vector<engine::SceneObject*>> old = drawer->Rows();
    const std::size_t copies = pool->Copies("Arrow").size();

    drawer->ClearPath();
    EXPECT_TRUE(drawer->Rows().empty());
    EXPECT_TRUE(drawer->Renderers().empty());
    EXPECT_TRUE(drawer->RowAnimationIndexes().empty());
    for (const auto& row : old)
        for (const engine::SceneObject* arrow : row) EXPECT_FALSE(arrow->ActiveSelf());
    drawer->ClearPath();  // clearing an empty drawer does nothing

    // Drawn after the first frame: normal colour until the next step lights the first arrow.
    drawer->DrawArrows({4, 6, 6}, 10);
    EXPECT_EQ(pool->Copies("Arrow").size(), copies);
    EXPECT_EQ(drawer->RowAnimationIndexes(), std::vector<int>{0});
    EXPECT_TRUE(AllColored(Normal));
    for (int i = 0; i < 40 && LitPlace(0) != 0; ++i) Step();
    EXPECT_EQ(LitPlace(0), 0);
}

// In a built game both drawers mark exactly their own level's turning rows, and a
// rebuild leaves no arrow behind.
TEST(ForceArrowsInGame, EachLevelsDrawerMarksItsTurningRows) {
    engine::Scene scene;
    platform::HeadlessRunner runner(scene);
    engine::Random::Seed(2718);
    testing_support::GameScene g = testing_support::GameSceneBuilder::Build(scene);
    scene.Begin();
    runner.Step();

    auto arrowsFor = [](const std::vector<int>& path) {
        int n = 0;
        for (std::size_t k = 0; k + 1 < path.size(); ++k) n += 4 * std::abs(path[k + 1] - path[k]);
        return n;
    };
    auto rowsOf = [](const game::ForceArrowsDrawer& d) {
        std::vector<int> rows;
        for (const auto& row : d.Rows()) rows.push_back(static_cast<int>(row[0]->GetTransform().LocalPosition().z));
        return rows;
    };
    for (int round = 0; round < 3; ++round) {
        const game::LevelGenerator& gen = *g.generator;
        EXPECT_EQ(rowsOf(*gen._currentForceArrowsDrawer), gen.GetTurningRows());
        EXPECT_EQ(rowsOf(*gen._nextForceArrowsDrawer), gen.NextTurningRows());
        EXPECT_EQ(g.LivePooled("Arrow"), arrowsFor(gen.SafePath()) + arrowsFor(gen.NextSafePath()));
        g.generator->ClearLevel();
        game::LevelData level(3, game::IntervalData(0.5f, 1.0f, 0.2f, 0.2f), 0);
        level.GenerateIntervals();
        g.generator->GenerateLevel(level, level);
    }
}

}  // namespace
