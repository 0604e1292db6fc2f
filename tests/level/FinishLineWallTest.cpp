// SPDX-License-Identifier: MIT
// Finish-line wall: the checkered cubes built at a level's end, blown apart at the ball,
// returned at level-up and built again at the end of the next level.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/level/FinishLineWall.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/session/GameManager.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

constexpr float CubeMass = 0.5f;
constexpr float LowestLayerY = -0.1f;
const glm::vec4 Black(0.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 White(1.0f);

// Where a cube of layer i, line j and place k stands, and its colour, as the wall's
// rules put them: x steps along a line, further layers and lines share one coordinate,
// and the colour flips with every neighbour (layers above the second: black on even k).
struct Placement {
    glm::vec3 position;
    glm::vec4 color;
};
Placement Expected(const game::FinishLineWall& wall, int i, int j, int k) {
    const float x = -3.6f + 0.6f * static_cast<float>(k);
    const float y = i == 0 ? wall._initialPositionY : 0.6f;
    const float z = j == 0 ? 0.2f : 0.8f;
    const bool black = i < 2 ? (i + j + k) % 2 == 1 : k % 2 == 0;
    return {glm::vec3(x, y, z), black ? Black : White};
}

class FinishLine : public testing_support::SceneFixture {
protected:
    GameScene g;
    engine::SceneObject* content = nullptr;

    void SetUp() override {
        engine::Random::Seed(21);
        g = GameSceneBuilder::Build(scene);
        // The cubes the game uses: one shared material and a light box body that can fly.
        static engine::Material material("FinishLineCube");
        engine::SceneObject& cube = *scene.Find("FinishLineCube template");
        if (!cube.GetComponent<engine::MeshRenderer>())
            cube.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &material);
        if (!cube.GetComponent<engine::BoxCollider>()) cube.AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
        auto* body = cube.GetComponent<engine::Rigidbody>();
        if (!body) body = &cube.AddComponent<engine::Rigidbody>();
        body->SetKinematic(false);
        body->SetMass(CubeMass);
        // Without a floor under the line the cubes would fall before the ball comes.
        g.physics->SetGravity(glm::vec3(0.0f));
        g.finishLineWall->_initialPositionY = LowestLayerY;
        content = g.finishLine->FindChild("Content");
    }

    const std::vector<engine::SceneObject*>& Cubes() const { return g.finishLineWall->Cubes(); }
    static engine::Rigidbody& Body(const engine::SceneObject* cube) { return *cube->GetComponent<engine::Rigidbody>(); }
    static glm::vec4 ColorOf(const engine::SceneObject* cube) {
        return cube->GetComponent<engine::MeshRenderer>()->PropertyColor();
    }

    // Every cube stands where the rules put it, in building order, at rest.
    void ExpectStandingWall() const {
        const game::FinishLineWall& wall = *g.finishLineWall;
        ASSERT_EQ(Cubes().size(),
                  static_cast<std::size_t>(wall._heightCount * wall._rowCount * wall._lineCount));
        std::size_t n = 0;
        for (int i = 0; i < wall._heightCount; ++i)
            for (int j = 0; j < wall._rowCount; ++j)
                for (int k = 0; k < wall._lineCount; ++k, ++n) {
                    const engine::SceneObject* cube = Cubes()[n];
                    const Placement p = Expected(wall, i, j, k);
                    SCOPED_TRACE(testing::Message() << "layer " << i << ", line " << j << ", cube " << k);
                    EXPECT_TRUE(cube->ActiveInHierarchy());
                    EXPECT_EQ(cube->Parent(), content);
                    const glm::vec3 local = cube->GetTransform().LocalPosition();
                    EXPECT_NEAR(local.x, p.position.x, 1e-4f);
                    EXPECT_NEAR(local.y, p.position.y, 1e-4f);
                    EXPECT_NEAR(local.z, p.position.z, 1e-4f);
                    EXPECT_EQ(ColorOf(cube), p.color);
                    EXPECT_EQ(Body(cube).Velocity(), glm::vec3(0.0f));
                }
    }

    void StartPlay() {
        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Press();
    }
    // Runs frames (finger held) until the predicate holds.
    template <class F>
    void RunUntil(F done, const char* what) {
        for (int i = 0; i < 60 * 30 && !done(); ++i) Step();
        ASSERT_TRUE(done()) << what;
    }
};

TEST_F(FinishLine, TheLevelsEndGetsACheckeredWallOfPooledCubes) {
    Begin();
    Step();  // the first frame builds the level and places its finish line
    ExpectStandingWall();
    // 52 cubes, all borrowed from the pool's one entry, sharing one material.
    EXPECT_EQ(Cubes().size(), 52u);
    EXPECT_EQ(g.LivePooled("FinishLineCube"), 52);
    const engine::Material* shared = Cubes()[0]->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    for (const engine::SceneObject* cube : Cubes())
        EXPECT_EQ(cube->GetComponent<engine::MeshRenderer>()->SharedMaterial(), shared);
    // The front line of the lowest layer starts white: 7 white and 6 black.
    EXPECT_EQ(std::count_if(Cubes().begin(), Cubes().begin() + 13, [](auto* c) { return ColorOf(c) == White; }), 7);
    EXPECT_EQ(ColorOf(Cubes()[0]), White);
    // The wall moved with the line to the level's end, and stays put until the ball comes.
    const float lineZ = g.finishLine->GetTransform().Position().z;
    EXPECT_FLOAT_EQ(lineZ, static_cast<float>(g.generator->LevelEndIndex()) - 0.5f);
    const glm::vec3 first = Cubes()[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(first.z, lineZ + 0.2f);
    Step(30);
    EXPECT_EQ(Cubes()[0]->GetTransform().Position(), first);
}

TEST_F(FinishLine, BuildingAgainFirstReturnsEveryCube) {
    Begin();
    Step();
    const std::set<engine::SceneObject*> before(Cubes().begin(), Cubes().end());
    g.finishLineWall->Init();
    g.finishLineWall->Init();
    ExpectStandingWall();
    EXPECT_EQ(g.LivePooled("FinishLineCube"), 52);
    // The same cubes come back; the pool never had to grow.
    EXPECT_EQ(std::set<engine::SceneObject*>(Cubes().begin(), Cubes().end()), before);
    EXPECT_EQ(g.pool->Copies("FinishLineCube").size(), 52u);
}

struct Counts {
    int rowCount, heightCount, lineCount;
};
class FinishLineCounts : public FinishLine, public testing::WithParamInterface<Counts> {};

// Further lines stand at one depth and further layers at one height, not a step apart;
// layers above the second are black on every even place.
TEST_P(FinishLineCounts, LinesAndLayersBeyondTheSecondShareItsCoordinate) {
    game::FinishLineWall& wall = *g.finishLineWall;
    wall._rowCount = GetParam().rowCount;
    wall._heightCount = GetParam().heightCount;
    wall._lineCount = GetParam().lineCount;
    Begin();
    Step();
    ExpectStandingWall();
}

INSTANTIATE_TEST_SUITE_P(Walls, FinishLineCounts,
                         testing::Values(Counts{3, 2, 13}, Counts{2, 3, 13}, Counts{3, 4, 5}, Counts{1, 1, 4}));

TEST_F(FinishLine, ResetStillsAndReturnsTheCubesAndAnEmptyWallIgnoresTheBall) {
    Begin();
    Step();
    // Set the wall flying and spinning, then take it back.
    g.ball->GetTransform().SetPosition(content->GetTransform().Position() + glm::vec3(0.0f, 0.5f, -0.6f));
    g.finishLineWall->ExplodeBricks(0.5f);
    Step(20);
    ASSERT_GT(glm::length(Body(Cubes()[6]).Velocity()), 0.0f);
    const std::vector<engine::SceneObject*> flown = Cubes();
    g.finishLineWall->Reset();
    EXPECT_TRUE(Cubes().empty());
    for (const engine::SceneObject* cube : flown) {
        EXPECT_FALSE(cube->ActiveSelf());
        EXPECT_EQ(cube->GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // With nothing borrowed a blast touches nothing.
    g.finishLineWall->ExplodeBricks(0.5f);
    Step(5);
    EXPECT_EQ(g.LivePooled("FinishLineCube"), 0);

    // The cubes built again stand upright and still.
    g.finishLineWall->Init();
    Step(10);
    ExpectStandingWall();
    for (const engine::SceneObject* cube : Cubes()) {
        EXPECT_EQ(Body(cube).AngularVelocity(), glm::vec3(0.0f));
        const glm::quat q = cube->GetTransform().Rotation();
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
    }
}

// The whole round of one finish line: the ball blows the wall apart, the level-up takes
// the cubes back, and the line at the next level's end gets the same cubes, standing.
TEST_F(FinishLine, BallBlowsTheWallApartLevelUpClearsItAndTheNextLevelBuildsItAgain) {
    // What the blast will meet: the ball where it touches the line, and each cube's
    // nearest point to the blast's centre (its middle if the centre lies inside it).
    glm::vec3 center(0.0f);
    std::vector<glm::vec3> nearest;
    g.player->PlayerHitFinishLineEvent.Subscribe([&](float) {
        center = g.ball->GetTransform().Position() + glm::vec3(0.0f, -0.8f, 0.5f);
        nearest.clear();
        for (const engine::SceneObject* cube : Cubes()) {
            const glm::vec3 p = cube->GetComponent<engine::BoxCollider>()->ClosestPoint(center);
            nearest.push_back(p == center ? cube->GetTransform().Position() : p);
        }
    });
    bool levelUp = false;
    g.gameManager->LevelUpEvent.Subscribe([&] { levelUp = true; });

    StartPlay();
    RunUntil([&] { return !nearest.empty(); }, "the ball never reached the finish line");
    const std::vector<engine::SceneObject*> wall = Cubes();
    ASSERT_EQ(wall.size(), 52u);

    // One physics step later every cube within reach has been pushed straight away from
    // the centre by an ordinary force: 13 × (1 − distance / 7) over one 0.02 s step, per
    // unit of mass.
    RunUntil([&] { return glm::length(Body(wall[6]).Velocity()) > 0.0f; }, "the wall never moved");
    int pushed = 0;
    for (std::size_t n = 0; n < wall.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "cube " << n);
        const glm::vec3 away = nearest[n] - center;
        const float distance = glm::length(away);
        const float strength = distance < 7.0f ? 13.0f * (1.0f - distance / 7.0f) : 0.0f;
        const glm::vec3 expected = glm::normalize(away) * strength * 0.02f / CubeMass;
        const glm::vec3 v = Body(wall[n]).Velocity();
        EXPECT_NEAR(v.x, expected.x, 2e-3f);
        EXPECT_NEAR(v.y, expected.y, 2e-3f);
        EXPECT_NEAR(v.z, expected.z, 2e-3f);
        if (strength > 0.0f) ++pushed;
    }
    EXPECT_GT(pushed, 26);
    // They fly, still borrowed, until the level is won.
    Step(30);
    EXPECT_EQ(Cubes(), wall);
    EXPECT_EQ(g.LivePooled("FinishLineCube"), 52);

    // Level-up gives every cube back.
    Release();
    RunUntil([&] { return levelUp; }, "the level was never won");
    EXPECT_TRUE(Cubes().empty());
    EXPECT_EQ(g.LivePooled("FinishLineCube"), 0);

    // The next level: once the line moves to its end, the same cubes stand there again.
    RunUntil([&] { return g.levelUpPopup->ActiveSelf(); }, "no level-complete screen");
    g.levelUpPopup->SetActive(false);
    g.gameManager->NextLevelStart();
    const float nextEnd = static_cast<float>(g.generator->LevelEndIndex()) - 0.5f;
    Press();
    RunUntil([&] { return !Cubes().empty(); }, "the wall was never built again");
    EXPECT_FLOAT_EQ(g.finishLine->GetTransform().Position().z, nextEnd);
    ExpectStandingWall();
    EXPECT_EQ(std::set<engine::SceneObject*>(Cubes().begin(), Cubes().end()),
              std::set<engine::SceneObject*>(wall.begin(), wall.end()));
    EXPECT_FLOAT_EQ(Cubes()[0]->GetTransform().Position().z, nextEnd + 0.2f);
}

}  // namespace
