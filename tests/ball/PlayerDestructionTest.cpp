// SPDX-License-Identifier: MIT
// The ball's explosion: the block of pieces, the blast, and the clean-up 2 s later.
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/PlayerDestruction.h"
#include "support/SceneFixture.h"

namespace {

// Positions in the tests are measured from this point. A block built around the world origin would
// fail the cell checks, since its offsets would be about -1.5, -0.5 and -12 from here.
const glm::vec3 kBall{1.5f, 0.5f, 12.0f};

// SetUp only builds the ball. Each test calls Begin itself, so that bricks, gravity and cubesInRow
// can be set before the scene starts.
class PlayerDestructionTest : public testing_support::SceneFixture {
protected:
    engine::PhysicsWorld* physics = nullptr;
    engine::SceneObject* ball = nullptr;
    game::PlayerDestruction* destruction = nullptr;
    engine::Material pieceMaterial{"Piece", glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)};
    const engine::PhysicsMaterial bouncy{0.7f, 0.1f};

    void SetUp() override {
        physics = &scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        ball = &scene.CreateObject("Ball");
        ball->GetTransform().SetLocalPosition(kBall);
        // Kinematic, so that gravity cannot move the ball off kBall in the step before Explode.
        ball->AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball->AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        destruction = &ball->AddComponent<game::PlayerDestruction>();
        destruction->ballMaterial = bouncy;
        destruction->pieceMaterial = &pieceMaterial;
    }

    // Counts in the scene rather than in Pieces(), so a list that was emptied while its objects
    // stayed alive would still be noticed.
    int LivePieces() const {
        int n = 0;
        for (const auto& o : scene.Objects())
            if (o->Name() == "BallPiece" && !o->IsDestroyed()) ++n;
        return n;
    }
    // A brick lying loose (dynamic) or standing in its row (kinematic) near the ball; its
    // box on the brick itself, or on a child as the black bricks have it.
    engine::Rigidbody& Brick(const glm::vec3& at, bool kinematic, bool boxOnChild = false) {
        engine::SceneObject& brick = scene.CreateObject("Brick");
        brick.GetTransform().SetLocalPosition(at);
        auto& body = brick.AddComponent<engine::Rigidbody>();
        body.SetKinematic(kinematic);
        // With boxOnChild the collider's own object has no Rigidbody; the body stays on the parent
        // and is the one returned.
        engine::SceneObject& box = boxOnChild ? scene.CreateObject("Solid", &brick) : brick;
        box.AddComponent<engine::BoxCollider>(glm::vec3(0.9f, 0.9f, 0.9f));
        return body;
    }
};

TEST_F(PlayerDestructionTest, ExplodeHidesTheBallBehindABlockOfPhysicalPieces) {
    Begin();
    Step();
    // Half the block's width: 5 pieces of 0.2 span 1.0, so the pivot is 0.5.
    EXPECT_FLOAT_EQ(destruction->CubesPivot().x, 0.5f);
    destruction->Explode();

    EXPECT_FALSE(ball->ActiveSelf());
    // The layout is read straight after Explode, with no step in between that could move the
    // pieces.
    const auto& pieces = destruction->Pieces();
    ASSERT_EQ(pieces.size(), 125u);
    std::set<std::tuple<int, int, int>> cells;
    for (engine::SceneObject* piece : pieces) {
        const glm::vec3 offset = piece->GetTransform().Position() - kBall;
        // Offsets -0.5, -0.3, -0.1, 0.1, 0.3 on each axis.
        const glm::vec3 cell = (offset + 0.5f) / 0.2f;
        // An offset of -0.3 gives (-0.3 + 0.5) / 0.2 = 1. Rounding matters because a plain cast
        // would turn 0.99999 into 0; the checks below then reject a piece that is off the grid by
        // more than 1e-4 of a cell.
        const glm::ivec3 index = glm::ivec3(glm::round(cell));
        ASSERT_NEAR(cell.x, index.x, 1e-4f);
        ASSERT_NEAR(cell.y, index.y, 1e-4f);
        ASSERT_NEAR(cell.z, index.z, 1e-4f);
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(index, glm::ivec3(0))) &&
                    glm::all(glm::lessThan(index, glm::ivec3(5))));
        // Two pieces in one cell would add a single entry, so the final count exposes overlaps
        // that the piece count alone would miss.
        cells.insert({index.x, index.y, index.z});

        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(0.2f));
        auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->Mass(), 0.2f);
        std::vector<engine::SphereCollider*> colliders;
        piece->GetComponentsInChildren(colliders);
        // Stops the test here if a collider is missing, since the next line indexes the second
        // one.
        ASSERT_EQ(colliders.size(), 2u);
        EXPECT_EQ(colliders[1]->Material(), bouncy);
        EXPECT_EQ(piece->GetComponent<engine::MeshRenderer>()->SharedMaterial(), &pieceMaterial);
    }
    EXPECT_EQ(cells.size(), 125u);  // one piece in every cell of the block
}

TEST_F(PlayerDestructionTest, TheBlastPushesPiecesAndLooseBricksOutwardButNotFixedOnes) {
    engine::Rigidbody& loose = Brick(kBall + glm::vec3(2.0f, 0.0f, 0.0f), false);
    engine::Rigidbody& fixed = Brick(kBall + glm::vec3(-2.0f, 0.0f, 0.0f), true);
    engine::Rigidbody& far = Brick(kBall + glm::vec3(0.0f, 0.0f, 6.0f), false);
    // As far from the ball as the loose brick, but along -z, so the two speeds can be compared
    // directly.
    engine::Rigidbody& looseBlack = Brick(kBall + glm::vec3(0.0f, 0.0f, -2.0f), false, true);
    // Without gravity any velocity comes from the blast, which lets the far brick be compared with
    // exactly zero.
    physics->SetGravity(glm::vec3(0.0f));
    Begin();
    Step();
    destruction->Explode();
    const std::vector<engine::SceneObject*> pieces = destruction->Pieces();
    Step(2);

    // Every piece flies away from the ball's centre.
    for (engine::SceneObject* piece : pieces) {
        // Never a zero vector at the start: the offsets nearest the centre are -0.1 and 0.1, so no
        // piece begins on the centre itself.
        const glm::vec3 away = piece->GetTransform().Position() - kBall;
        const glm::vec3 v = piece->GetComponent<engine::Rigidbody>()->Velocity();
        ASSERT_GT(glm::dot(v, away), 0.0f);
    }
    EXPECT_GT(loose.Velocity().x, 0.1f);
    EXPECT_NEAR(looseBlack.Velocity().z, -loose.Velocity().x, 1e-3f) << "pushed once, as hard as a brick whose box is its own";
    EXPECT_EQ(fixed.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(far.Velocity(), glm::vec3(0.0f));
}

TEST_F(PlayerDestructionTest, PiecesAreDestroyedTwoSecondsLaterWhileTheBallIsHidden) {
    Begin();
    Step();
    destruction->Explode();
    EXPECT_EQ(LivePieces(), 125);
    // 1.95 s and then 2.05 s bracket the 2 s delay, leaving room for whole frames. The ball is
    // inactive all this time, so the clean-up must not depend on it being active.
    Simulate(1.95f);
    EXPECT_EQ(LivePieces(), 125);
    Simulate(0.1f);
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_TRUE(destruction->Pieces().empty());
    EXPECT_FALSE(ball->ActiveSelf());
    // Clear on an empty block does nothing.
    destruction->Clear();
    EXPECT_TRUE(destruction->Pieces().empty());
}

TEST_F(PlayerDestructionTest, ASingleCubePerRowMakesOnePieceOffsetByThePivot) {
    destruction->cubesInRow = 1;
    Begin();
    Step();
    destruction->Explode();
    ASSERT_EQ(destruction->Pieces().size(), 1u);
    const glm::vec3 at = destruction->Pieces()[0]->GetTransform().Position();
    // The pivot shrinks with the row: 1 * 0.2 / 2 = 0.1. The lone piece therefore sits 0.1 below
    // the ball's centre on each axis, not on it.
    EXPECT_NEAR(glm::distance(at, kBall - glm::vec3(0.1f)), 0.0f, 1e-5f);
    EXPECT_EQ(destruction->Pieces()[0]->GetTransform().LocalScale(), glm::vec3(0.2f));
}

}  // namespace
