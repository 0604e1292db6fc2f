// SPDX-License-Identifier: MIT
// The brick grid: random cells, growth, building and clearing rows, and the row physics.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/PlayerControl.h"
#include "game/level/Grid.h"
#include "game/level/LevelGenerator.h"
#include "support/SceneFixture.h"

namespace {

using game::BrickType;
using game::Grid;

// Builds cells as a real creator would: a white cell is a "WallGroup" holding two
// kinematic bricks at x − 0.25 and x + 0.25; a black cell is one kinematic "Obstacle".
class FakeCreator : public game::IBrickCreator {
public:
    explicit FakeCreator(engine::Scene& scene) : _scene(scene) {
        _container = &_scene.CreateObject("LevelContainer");
        _container->GetTransform().SetLocalPosition({-3.5f, 0, 0});
    }

    engine::SceneObject* CreateBrick(int row, int column, BrickType type) override {
        calls.emplace_back(row, column, type);
        engine::SceneObject& cell = _scene.CreateObject("cell", _container);
        cell.GetTransform().SetLocalPosition({static_cast<float>(column), 0, static_cast<float>(row)});
        switch (type) {
            case BrickType::White:
                cell.SetTag("WallGroup");
                for (float dx : {-0.25f, 0.25f}) {
                    engine::SceneObject& brick = _scene.CreateObject("brick", &cell);
                    brick.SetTag("Wall");
                    brick.GetTransform().SetLocalPosition({dx, 0.5f, 0});
                    AddBody(brick);
                }
                break;
            case BrickType::Black:
                cell.SetTag("Obstacle");
                AddBody(cell);
                break;
        }
        return &cell;
    }
    void SetAsCurrent() override { ++setAsCurrentCalls; }

    std::vector<std::tuple<int, int, BrickType>> calls;
    int setAsCurrentCalls = 0;

private:
    // No colliders: the bricks' flights must not disturb each other here.
    static void AddBody(engine::SceneObject& object) { object.AddComponent<engine::Rigidbody>().SetKinematic(true); }
    engine::Scene& _scene;
    engine::SceneObject* _container = nullptr;
};

class GridTest : public testing_support::SceneFixture {
protected:
    GridTest() {
        engine::Random::Seed(42);
        physics = &scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        physics->SetGravity(glm::vec3(0.0f));
        // The level generator runs the pushes; it needs a ball and a finish line to wake.
        engine::SceneObject& ball = scene.CreateObject("ball");
        ball.SetActive(false);
        auto& player = ball.AddComponent<game::PlayerControl>();
        engine::SceneObject& finish = scene.CreateObject("finish");
        generator = &scene.CreateObject("LevelGenerator").AddComponent<game::LevelGenerator>();
        generator->_playerControl = &player;
        generator->_finishLine = &finish;
        Begin();
        creator = std::make_shared<FakeCreator>(scene);
    }

    std::unique_ptr<Grid> MakeGrid(int rows, float blackProbability = 0.0f) {
        return std::make_unique<Grid>(rows, 8, blackProbability, creator, generator);
    }

    static std::vector<engine::Rigidbody*> Bodies(const Grid& grid, int row) {
        std::vector<engine::Rigidbody*> bodies;
        for (int c = 0; c < 8; ++c)
            if (engine::SceneObject* o = grid.GetElementObject(row, c)) o->GetComponentsInChildren(bodies, true);
        return bodies;
    }
    static bool Knocked(const Grid& grid, int row) {
        const auto bodies = Bodies(grid, row);
        EXPECT_FALSE(bodies.empty());
        bool any = false;
        for (auto* b : bodies) any = any || !b->IsKinematic();
        return any;
    }

    engine::PhysicsWorld* physics = nullptr;
    game::LevelGenerator* generator = nullptr;
    std::shared_ptr<FakeCreator> creator;
};

TEST_F(GridTest, RandomCellsAreBlackWithTheGivenProbability) {
    struct Case {
        float probability;
        float low;
        float high;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.3f, 0.27f, 0.33f}, Case{1.0f, 0.999f, 1.0f}}) {
        SCOPED_TRACE(c.probability);
        auto grid = MakeGrid(500, c.probability);
        ASSERT_EQ(grid->RowCount(), 500);
        int black = 0;
        for (int r = 0; r < 500; ++r)
            for (int col = 0; col < 8; ++col) black += grid->GetElementType(r, col) == BrickType::Black;
        const float share = static_cast<float>(black) / 4000.0f;
        EXPECT_GE(share, c.low);
        EXPECT_LE(share, c.high);
    }
}

TEST_F(GridTest, TheTwoThrowDrawsComeBeforeTheCellsAndCellsFillRowByRowFromColumnZero) {
    engine::Random::Seed(5);
    auto grid = MakeGrid(3, 0.5f);
    engine::Random::Seed(5);
    engine::Random::Range(0.0f, 1.2f);
    engine::Random::Value();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) {
            const BrickType expected = engine::Random::Value() < 0.5f ? BrickType::Black : BrickType::White;
            EXPECT_EQ(grid->GetElementType(r, c), expected) << r << "," << c;
        }
    // Nothing is built by the grid on its own.
    EXPECT_TRUE(creator->calls.empty());
    EXPECT_EQ(grid->GetElementObject(0, 0), nullptr);
}

TEST_F(GridTest, SettingACellBeyondTheLastRowAppendsRandomRows) {
    auto grid = MakeGrid(5);
    grid->SetElementType(2, 4, BrickType::Black);
    EXPECT_EQ(grid->RowCount(), 5);
    grid->SetElementType(grid->RowCount() + 2, 3, BrickType::Black);
    EXPECT_EQ(grid->RowCount(), 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const bool set = (r == 7 && c == 3) || (r == 2 && c == 4);
            EXPECT_EQ(grid->GetElementType(r, c), set ? BrickType::Black : BrickType::White) << r << "," << c;
        }
    grid->SetElementType(7, 3, BrickType::White);
    EXPECT_EQ(grid->GetElementType(7, 3), BrickType::White);
}

TEST_F(GridTest, BuildingARowAsksTheCreatorForEachColumnWithTheWorldRow) {
    auto grid = MakeGrid(4);
    grid->SetElementType(2, 5, BrickType::Black);
    grid->CreateBricksRow(102, 100);
    ASSERT_EQ(creator->calls.size(), 8u);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(creator->calls[c], std::make_tuple(102, c, c == 5 ? BrickType::Black : BrickType::White));
        ASSERT_NE(grid->GetElementObject(2, c), nullptr);
        EXPECT_EQ(grid->GetElementObject(2, c)->GetTransform().Position().z, 102.0f);
    }
    EXPECT_EQ(grid->GetElementObject(2, 5)->Tag(), "Obstacle");
    EXPECT_EQ(grid->GetElementObject(1, 0), nullptr);

    creator->calls.clear();
    grid->CreateBricks(51, 53, 50);  // local rows 1 and 2 of a level starting at row 50
    ASSERT_EQ(creator->calls.size(), 16u);
    EXPECT_EQ(std::get<0>(creator->calls.front()), 51);
    EXPECT_EQ(std::get<0>(creator->calls.back()), 52);
    creator->calls.clear();
    grid->CreateBricks(2);
    ASSERT_EQ(creator->calls.size(), 16u);
    EXPECT_EQ(std::get<0>(creator->calls.back()), 1);

    grid->SetAsCurrent();
    EXPECT_EQ(creator->setAsCurrentCalls, 1);
}

TEST_F(GridTest, ClearingARowGivesBackWallsEmptyAndTheirBricksAndObstaclesOnTheirOwn) {
    auto grid = MakeGrid(2);
    grid->SetElementType(0, 6, BrickType::Black);
    grid->CreateBricksRow(0, 0);
    engine::SceneObject* wall = grid->GetElementObject(0, 2);
    engine::SceneObject* obstacle = grid->GetElementObject(0, 6);
    const std::vector<engine::SceneObject*> bricks = wall->Children();
    ASSERT_EQ(bricks.size(), 2u);
    const glm::vec3 brickPlace = bricks[1]->GetTransform().Position();

    grid->ClearRow(0);
    EXPECT_FALSE(wall->ActiveSelf());
    EXPECT_TRUE(wall->Children().empty());
    for (engine::SceneObject* brick : bricks) {
        EXPECT_FALSE(brick->ActiveSelf());
        EXPECT_EQ(brick->Parent(), nullptr);
    }
    EXPECT_EQ(bricks[1]->GetTransform().Position(), brickPlace);  // world placement kept
    EXPECT_FALSE(obstacle->ActiveSelf());
    for (int c = 0; c < 8; ++c) EXPECT_EQ(grid->GetElementObject(0, c), nullptr);
    grid->ClearRow(0);  // released cells are skipped
    grid->ClearRow(1);  // never built: nothing to give back
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(GridTest, ClearingTheLevelGivesBackEverythingAndEmptiesTheRows) {
    auto grid = MakeGrid(3, 0.5f);
    grid->CreateBricks(3);
    std::vector<engine::SceneObject*> built;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) built.push_back(grid->GetElementObject(r, c));
    grid->ClearLevel();
    EXPECT_EQ(grid->RowCount(), 0);
    for (engine::SceneObject* o : built) EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(GridTest, WhiteOnlyClearingFollowsItsMarkAndLeavesObstaclesStanding) {
    auto grid = MakeGrid(8);
    for (int r = 0; r < 8; ++r) grid->SetElementType(r, 0, BrickType::Black);
    grid->CreateBricks(8);
    auto wallsActive = [&](int r) { return grid->GetElementObject(r, 3) != nullptr; };

    grid->ClearRowWhiteBlocksOnly(5);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(wallsActive(r), r > 5) << r;
    for (int r = 0; r < 8; ++r) ASSERT_TRUE(grid->GetElementObject(r, 0)->ActiveSelf());

    // A lower mark releases nothing, even in a row that has walls again.
    grid->CreateBricksRow(2, 0);
    grid->ClearRowWhiteBlocksOnly(3);
    EXPECT_TRUE(wallsActive(2));
    // From the lowered mark on: rows 4 to 6, releasing only what is still there.
    grid->ClearRowWhiteBlocksOnly(6);
    EXPECT_TRUE(wallsActive(2));
    EXPECT_FALSE(wallsActive(6));
    EXPECT_TRUE(wallsActive(7));

    engine::SceneObject* obstacle = grid->GetElementObject(7, 0);
    engine::SceneObject* wall = grid->GetElementObject(7, 3);
    grid->ClearWhiteBlocksOnly();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(wall->ActiveSelf());
    EXPECT_TRUE(obstacle->ActiveSelf());  // left to find its own way back
}

TEST_F(GridTest, WhiteOnlyClearingOfANeverBuiltGridOnlyEmptiesIt) {
    auto grid = MakeGrid(4);
    grid->ClearWhiteBlocksOnly();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_TRUE(creator->calls.empty());
}

TEST_F(GridTest, TheColumnUnderTheBallDecidesWhetherItIsBlocked) {
    struct Case {
        float x;
        bool blocked;
    };
    // The obstacle stands in column 4: x from 0.5 up to, not including, 1.5.
    const Case cases[] = {{0.5f, true}, {1.4f, true}, {1.5f, false}, {0.49f, false}, {-3.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto grid = MakeGrid(2);
        grid->SetElementType(0, 4, BrickType::Black);
        grid->CreateBricksRow(0, 0);
        grid->EnableRowPhysics({c.x, 0.5f, 0}, 0);
        EXPECT_EQ(Knocked(*grid, 0), !c.blocked);
    }
}

TEST_F(GridTest, ARowThatBlockedTheBallBurstsWithTheNextFreeRow) {
    auto grid = MakeGrid(14);
    for (int r : {10, 11}) grid->SetElementType(r, 3, BrickType::Black);
    grid->CreateBricks(10, 14, 0);
    const glm::vec3 onLane3(-0.5f, 0.5f, 10);

    grid->EnableRowPhysics(onLane3, 10);
    EXPECT_FALSE(Knocked(*grid, 10));
    grid->EnableRowPhysics(onLane3, 11);  // blocked again: only row 11 is remembered
    EXPECT_FALSE(Knocked(*grid, 10));
    EXPECT_FALSE(Knocked(*grid, 11));
    grid->EnableRowPhysics(onLane3, 12);
    EXPECT_FALSE(Knocked(*grid, 10));
    EXPECT_TRUE(Knocked(*grid, 11));
    EXPECT_TRUE(Knocked(*grid, 12));
    // Free again: nothing remembered, so the next free row bursts alone.
    grid->EnableRowPhysics(onLane3, 13);
    EXPECT_FALSE(Knocked(*grid, 10));
    EXPECT_TRUE(Knocked(*grid, 13));
}

TEST_F(GridTest, ABlockedRowTestedAgainAfterTheBallGlidesToAFreeLaneBursts) {
    auto grid = MakeGrid(3);
    grid->SetElementType(1, 3, BrickType::Black);
    grid->CreateBricks(3);
    grid->EnableRowPhysics({-0.5f, 0.5f, 1}, 1);
    EXPECT_FALSE(Knocked(*grid, 1));
    grid->EnableRowPhysics({0.5f, 0.5f, 1}, 1);  // glided one lane over
    EXPECT_TRUE(Knocked(*grid, 1));
}

// Pushes land after a delay growing with the distance from the ball, sideways away
// from it and upward with one factor per grid, all as velocity changes.
TEST_F(GridTest, KnockedBricksFlyAwayFromTheBallHarderAndSoonerTheCloserTheyAre) {
    // The grid's own two draws: the upward factor, then the push point's offset.
    engine::Random::Seed(11);
    const float upward = engine::Random::Range(0.0f, 1.2f);
    const float offset = engine::Random::Value() - 0.5f;
    engine::Random::Seed(11);
    auto grid = MakeGrid(1);
    grid->SetElementType(0, 0, BrickType::Black);  // a single body at x = -3.5
    grid->SetElementType(0, 7, BrickType::Black);  // a single body at x = 3.5
    grid->CreateBricksRow(0, 0);
    grid->EnableRowPhysics({2.2f, 0.5f, 0}, 0);  // over the wall of column 5: knocks the row

    struct Brick {
        engine::Rigidbody* body;
        float dx;
    };
    std::vector<Brick> bricks;
    for (engine::Rigidbody* body : Bodies(*grid, 0)) {
        EXPECT_FALSE(body->IsKinematic());
        bricks.push_back({body, body->Position().x - 2.2f});
    }
    ASSERT_EQ(bricks.size(), 14u);  // 6 walls of two bricks, 2 obstacles

    // The farthest brick, the obstacle at |dx| = 5.7, is pushed after 0.228 s.
    Simulate(0.3f);
    for (const Brick& b : bricks) {
        SCOPED_TRACE(b.dx);
        const float m = std::max(std::fabs(b.dx), 0.5f);
        const float k = (8.0f / std::sqrt(m * 0.125f)) * 0.3f;
        const glm::vec3 v = b.body->Velocity();
        EXPECT_NEAR(v.x, 0.8f * (b.dx >= 0 ? 1.0f : -1.0f) * k, 1e-3f);
        EXPECT_NEAR(v.y, upward * k, 1e-3f);
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
        // Pushed off the centre along x: it spins about z, slowed a little by angular drag.
        const glm::vec3 w = b.body->AngularVelocity();
        EXPECT_NEAR(w.x, 0.0f, 1e-4f);
        EXPECT_NEAR(w.y, 0.0f, 1e-4f);
        EXPECT_NEAR(w.z, offset * v.y, 0.02f * std::fabs(v.y) + 1e-4f);
    }
}

TEST_F(GridTest, APushWaitsForItsDelayAndABrickLevelWithTheBallGoesToPlusX) {
    auto grid = MakeGrid(1);
    grid->SetElementType(0, 0, BrickType::Black);  // obstacle at x = -3.5
    grid->CreateBricksRow(0, 0);
    // Ball over the wall in column 7 (x = 3.5): its brick at x = 3.75 is 0.25 away
    // (delay 0.02 s), the obstacle 7 away (delay 0.28 s).
    grid->EnableRowPhysics({3.5f, 0.5f, 0}, 0);
    engine::Rigidbody* obstacle = grid->GetElementObject(0, 0)->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* nearBrick = grid->GetElementObject(0, 7)->Children()[1]->GetComponent<engine::Rigidbody>();
    Simulate(0.1f);
    EXPECT_NEAR(nearBrick->Velocity().x, 7.68f, 1e-3f);  // the strongest push, at |dx| <= 0.5
    EXPECT_EQ(obstacle->Velocity(), glm::vec3(0.0f));
    Simulate(0.3f);
    EXPECT_NEAR(obstacle->Velocity().x, -2.0527f, 1e-3f);  // k = 2.4 × sqrt(8 / 7)

    // Exactly level with the ball: pushed toward +x.
    auto second = MakeGrid(1);
    second->CreateBricksRow(5, 5);
    engine::SceneObject* wall = second->GetElementObject(0, 2);
    engine::SceneObject* brick = wall->Children()[0];
    second->EnableRowPhysics({brick->GetTransform().Position().x, 0.5f, 5}, 0);
    Simulate(0.1f);
    EXPECT_NEAR(brick->GetComponent<engine::Rigidbody>()->Velocity().x, 7.68f, 1e-3f);
}

TEST_F(GridTest, EachGridThrowsItsBricksWithItsOwnUpwardFactor) {
    std::vector<float> factors;
    for (int i = 0; i < 3; ++i) {
        auto grid = MakeGrid(1);
        grid->CreateBricksRow(i * 3, i * 3);
        grid->EnableRowPhysics({-3.5f, 0.5f, static_cast<float>(i * 3)}, 0);
        Simulate(0.05f);
        // The brick at x = -3.25 is 0.25 from the ball: k = 9.6.
        engine::SceneObject* brick = grid->GetElementObject(0, 0)->Children()[1];
        factors.push_back(brick->GetComponent<engine::Rigidbody>()->Velocity().y / 9.6f);
    }
    EXPECT_NE(factors[0], factors[1]);
    EXPECT_NE(factors[1], factors[2]);
}

TEST_F(GridTest, AGivenBackCellIsNotKnocked) {
    auto grid = MakeGrid(1);
    grid->CreateBricksRow(0, 0);
    engine::SceneObject* wall = grid->GetElementObject(0, 5);
    wall->SetActive(false);
    grid->EnableRowPhysics({-3.5f, 0.5f, 0}, 0);
    for (engine::SceneObject* brick : wall->Children())
        EXPECT_TRUE(brick->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(grid->GetElementObject(0, 4)->Children()[0]->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(GridTest, PushesStillLandAfterTheGridIsDropped) {
    auto grid = MakeGrid(1);
    grid->CreateBricksRow(0, 0);
    engine::Rigidbody* far = grid->GetElementObject(0, 7)->Children()[1]->GetComponent<engine::Rigidbody>();
    grid->EnableRowPhysics({-3.5f, 0.5f, 0}, 0);
    grid.reset();
    Simulate(0.5f);
    EXPECT_GT(far->Velocity().x, 1.0f);
}

}  // namespace
