// SPDX-License-Identifier: MIT
// Walls assembled from pooled pieces after the theme's block group, and cell objects.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/BrickCreator.h"
#include "game/level/ObjectPool.h"
#include "game/level/WallGroupFactory.h"
#include "support/SceneFixture.h"

namespace {

using game::BrickCreator;
using game::BrickType;
using game::ObjectPool;
using game::ThemeManager;
using game::WallGroupFactory;

// Compares component by component within 0.001, which leaves room for rounding when angles pass
// through a rotation. Equal rotations written differently, such as 0 and 360 degrees, count as a
// mismatch.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A scene with a pool of walls, two piece kinds and obstacles, two block groups and a
// theme: group 0 is three pieces, group 1 a single wide piece.
class WallGroupFactoryTest : public testing_support::SceneFixture {
protected:
    WallGroupFactoryTest() {
        // A fixed seed makes whatever is drawn from engine::Random repeat from run to run.
        engine::Random::Seed(3);
        pieceMaterial = std::make_unique<engine::Material>("piece");
        groupMaterial = std::make_unique<engine::Material>("wall");

        // Makes an inactive, tagged template for the pool. The tag matters twice: group pieces
        // name the template they need by it, and the tests look up pooled copies with it.
        // WallGroup gets no renderer, so a wall built from group 0 has exactly three renderers,
        // one a piece.
        auto tagged = [this](const char* tag, bool withRenderer) -> engine::SceneObject& {
            engine::SceneObject& t = scene.CreateObject(std::string(tag) + " template");
            t.SetTag(tag);
            if (withRenderer) t.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, pieceMaterial.get());
            t.SetActive(false);
            return t;
        };
        engine::SceneObject& wall = tagged("WallGroup", false);
        engine::SceneObject& small = tagged("SmallBrick", true);
        engine::SceneObject& wide = tagged("WideBrick", true);
        engine::SceneObject& obstacle = tagged("Obstacle", true);

        // Child order counts, because the tests compare wall and group index by index. The pieces
        // carry different angles of their own, 0, 10 about y and 90 about z, so a test can tell an
        // angle that is added from one that replaces.
        group0 = &scene.CreateObject("group0");
        Piece(*group0, "SmallBrick", {-0.25f, 0.25f, 0}, {0, 0, 0}, {0.5f, 0.5f, 1});
        Piece(*group0, "SmallBrick", {0.25f, 0.25f, 0}, {0, 10, 0}, {0.5f, 0.5f, 1});
        Piece(*group0, "WideBrick", {0, 0.75f, 0}, {0, 0, 90}, {1, 0.5f, 1});
        group0->SetActive(false);
        group1 = &scene.CreateObject("group1");
        Piece(*group1, "WideBrick", {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1});
        group1->SetActive(false);

        pool = &scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool->_descriptions = {{2, &wall, true}, {4, &small, true}, {2, &wide, true}, {2, &obstacle, true}};
        theme = &scene.CreateObject("ThemeManager").AddComponent<ThemeManager>();
        // With Initialize(0) the tests expect the first group in the current level's slot and the
        // second in the next level's.
        theme->_groups = {group0, group1};
        theme->_colors = {{255, 0, 0, 255}, {0, 0, 255, 255}};
        factory = &scene.CreateObject("WallGroupFactory").AddComponent<WallGroupFactory>();
        factory->_objectPool = pool;
        factory->_themeManager = theme;
        container = &scene.CreateObject("LevelContainer");
        // The offset makes local and world positions differ: column 0 lies at world x -3.5 and
        // column 7 at 3.5.
        container->GetTransform().SetLocalPosition({-3.5f, 0, 0});
        Begin();
        theme->Initialize(0);
    }

    // Adds one piece to a group, placed relative to that group. Pieces become children in the
    // order of the calls.
    void Piece(engine::SceneObject& group, const char* tag, glm::vec3 position, glm::vec3 angles, glm::vec3 scale) {
        engine::SceneObject& piece = scene.CreateObject(tag, &group);
        piece.SetTag(tag);
        piece.GetTransform().SetLocalPosition(position);
        piece.GetTransform().SetLocalEulerAngles(angles);
        piece.GetTransform().SetLocalScale(scale);
        piece.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, groupMaterial.get());
    }

    // Renderers are handed only the raw pointers; ownership stays here in the fixture.
    std::unique_ptr<engine::Material> pieceMaterial;
    std::unique_ptr<engine::Material> groupMaterial;
    engine::SceneObject* group0 = nullptr;
    engine::SceneObject* group1 = nullptr;
    engine::SceneObject* container = nullptr;
    ObjectPool* pool = nullptr;
    ThemeManager* theme = nullptr;
    WallGroupFactory* factory = nullptr;
};

TEST_F(WallGroupFactoryTest, AWallIsAPooledContainerOfPooledPiecesLaidOutLikeTheTemplate) {
    engine::SceneObject* wall = factory->CreateBrickGroup(true, 12, 3);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Tag(), "WallGroup");
    // The first copy in the pool's list is the first handed out, so a fresh pool makes the
    // identity of the wall predictable.
    EXPECT_EQ(wall, pool->Copies("WallGroup")[0]);
    ASSERT_EQ(wall->Children().size(), 3u);
    const auto& pieces = group0->Children();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* brick = wall->Children()[i];
        EXPECT_EQ(brick->Tag(), pieces[i]->Tag());
        EXPECT_TRUE(brick->ActiveInHierarchy());
        // Position and scale are copied unchanged and must match exactly; only the angles are
        // compared with a tolerance.
        EXPECT_EQ(brick->GetTransform().LocalPosition(), pieces[i]->GetTransform().LocalPosition());
        ExpectNear(brick->GetTransform().LocalEulerAngles(), pieces[i]->GetTransform().LocalEulerAngles());
        EXPECT_EQ(brick->GetTransform().LocalScale(), pieces[i]->GetTransform().LocalScale());
    }
    // Each tag has its own list of copies, used in template order: the two small pieces take
    // copies 0 and 1, and the wide one starts again at copy 0 of its own list.
    EXPECT_EQ(wall->Children()[0], pool->Copies("SmallBrick")[0]);
    EXPECT_EQ(wall->Children()[1], pool->Copies("SmallBrick")[1]);
    EXPECT_EQ(wall->Children()[2], pool->Copies("WideBrick")[0]);
    // The template is never touched.
    EXPECT_FALSE(group0->ActiveSelf());
    // Still three children, so the wall received copies and the group's own pieces were not moved
    // over to it.
    EXPECT_EQ(group0->Children().size(), 3u);
}

TEST_F(WallGroupFactoryTest, AllWallsOfALevelShareThatLevelsMaterial) {
    engine::SceneObject* current = factory->CreateBrickGroup(true, 0, 0);
    engine::SceneObject* next = factory->CreateBrickGroup(false, 50, 0);
    std::vector<engine::MeshRenderer*> renderers;
    current->GetComponentsInChildren<engine::MeshRenderer>(renderers);
    ASSERT_EQ(renderers.size(), 3u);
    // Pointers are compared, not colours: each renderer must refer to the theme's one material
    // object, which is what lets a single SetColor below reach all of them.
    for (auto* r : renderers) EXPECT_EQ(r->SharedMaterial(), theme->GetMaterial(true));
    // The next level uses its own group (group 1) and its own material.
    ASSERT_EQ(next->Children().size(), 1u);
    EXPECT_EQ(next->Children()[0]->Tag(), "WideBrick");
    auto* nextRenderer = next->Children()[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(nextRenderer->SharedMaterial(), theme->GetMaterial(false));
    EXPECT_NE(theme->GetMaterial(false), theme->GetMaterial(true));
    // Recolouring the level's material recolours all of its walls at once.
    theme->GetMaterial(true)->SetColor({0, 1, 0, 1});
    for (auto* r : renderers) EXPECT_EQ(r->DrawColor(), glm::vec4(0, 1, 0, 1));
}

TEST_F(WallGroupFactoryTest, ARotationWaveTurnsEveryPieceOfTheWallByTheRowsAngle) {
    theme->_groupToRotate = {group0};
    theme->_rotationProbability = 1.0f;
    // Equal minimum and maximum leave nothing to chance: the peak angle is 30 degrees and the wave
    // repeats every 4 rows.
    theme->_minAngle = theme->_maxAngle = 30;
    theme->_minRowCountForRotation = theme->_maxRowCountForRotation = 4;
    // The fixture has already initialized the theme with the earlier settings, so it is
    // initialized again for the rotation fields to take effect.
    theme->Initialize(0);
    ASSERT_TRUE(theme->ShouldRotate());
    // Row 1 is a quarter of the four-row wave, where the turn is the full 30 degrees. Rows 0 and 2
    // have a sine of zero and would show no turn at all.
    engine::SceneObject* wall = factory->CreateBrickGroup(true, 1, 6);  // sin(2π/4) = 1
    ASSERT_EQ(wall->Children().size(), 3u);
    ExpectNear(wall->Children()[0]->GetTransform().LocalEulerAngles(), {0, 30, 0});
    // The piece's own 10 degrees plus the row's 30.
    ExpectNear(wall->Children()[1]->GetTransform().LocalEulerAngles(), {0, 40, 0});
    // Angles are added axis by axis to the piece's own.
    const glm::quat expected = engine::Transform::FromEuler({0, 30, 90});
    const glm::quat actual = wall->Children()[2]->GetTransform().LocalRotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(expected, actual)), 1.0f, 1e-4f);
}

TEST_F(WallGroupFactoryTest, PositionShiftMovesEveryPiece) {
    engine::SceneObject& parent = scene.CreateObject("parent");
    // This overload builds into the parent it is given and returns that same object. The shift is
    // added to the piece's own position: (0, 0.5, 0) plus (1, 2, 3) gives (1, 2.5, 3).
    EXPECT_EQ(factory->CreateBrickGroup(*group1, &parent, 0, 0, {1, 2, 3}), &parent);
    ASSERT_EQ(parent.Children().size(), 1u);
    EXPECT_EQ(parent.Children()[0]->GetTransform().LocalPosition(), glm::vec3(1, 2.5f, 3));
}

TEST_F(WallGroupFactoryTest, CellObjectsArePlacedInTheLevelContainerAtColumnAndWorldRow) {
    BrickCreator creator(container, pool, factory, true);
    struct Case {
        BrickType type;
        int row;
        int column;
        const char* tag;
    };
    // White cells become walls and black cells obstacles. Row and column differ in each case, so
    // swapping them would show in the positions.
    for (const Case& c : {Case{BrickType::White, 40, 0, "WallGroup"}, Case{BrickType::Black, 41, 7, "Obstacle"},
                          Case{BrickType::White, 42, 3, "WallGroup"}}) {
        SCOPED_TRACE(c.row);
        engine::SceneObject* object = creator.CreateBrick(c.row, c.column, c.type);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Tag(), c.tag);
        EXPECT_TRUE(object->ActiveInHierarchy());
        EXPECT_EQ(object->Parent(), container);
        // Column goes to x and row to z, both local to the container. Row 41, column 7 gives local
        // (7, 0, 41) and world (3.5, 0, 41).
        EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(c.column, 0, c.row));
        EXPECT_EQ(object->GetTransform().Position(), glm::vec3(c.column - 3.5f, 0, c.row));
    }
    // The two walls are two pooled containers, the second one made by expansion.
    EXPECT_EQ(pool->Copies("WallGroup").size(), 2u);
}

TEST_F(WallGroupFactoryTest, ANextLevelCreatorKeepsTheNextLookUntilItBecomesCurrent) {
    BrickCreator creator(container, pool, factory, false);
    EXPECT_FALSE(creator.IsCurrentLevelCreator());
    // Fetched before the level up, because afterwards this material is expected in the current
    // slot and could no longer be asked for as the next one.
    engine::Material* nextMaterial = theme->GetMaterial(false);
    engine::SceneObject* before = creator.CreateBrick(100, 2, BrickType::White);
    ASSERT_EQ(before->Children().size(), 1u);  // group 1
    EXPECT_EQ(before->Children()[0]->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nextMaterial);

    // Level up: the next level's look moves into the current slot, and the creator follows.
    theme->OnLevelUp(2);
    // Comes after OnLevelUp: the creator now reads the current slot, which must already hold the
    // look that was next. Switched earlier, a wall built in between would take the old level's
    // look.
    creator.SetAsCurrent();
    EXPECT_TRUE(creator.IsCurrentLevelCreator());
    engine::SceneObject* after = creator.CreateBrick(101, 2, BrickType::White);
    // One piece again means group 1 moved along with its material; group 0 would give three.
    ASSERT_EQ(after->Children().size(), 1u);
    EXPECT_EQ(after->Children()[0]->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nextMaterial);
    EXPECT_EQ(theme->GetMaterial(true), nextMaterial);
    // The wall built before the swap keeps its material.
    EXPECT_EQ(before->Children()[0]->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nextMaterial);
}

}  // namespace
