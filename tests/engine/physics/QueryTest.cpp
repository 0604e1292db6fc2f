// SPDX-License-Identifier: MIT
// Sphere queries over the world, exact box and sphere overlap tests, the sphere primitive.
#include <gmock/gmock.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/render/MeshRenderer.h"

namespace physics_test {
namespace {

using engine::ColliderShape;
using engine::SceneObject;
using engine::ShapeGeom;
using engine::ShapeOverlap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks which colliders a sphere or a line finds in a physics world, and the geometry rules such
// answers rest on. The tests on this fixture build scenes, begin them and query by object name, in
// places with no step between a change and the next query, so a query has to see the current
// poses. The ShapeOverlap tests further down need no scene: Box and Ball build bare shapes and
// tables of named cases state the expected answer. Both halves treat surfaces that merely touch as
// not overlapping.
class QueryTest : public PhysicsFixture {};

// Distances from the origin to the nearest surface decide the outcome: static 1.2 - 0.5 = 0.7,
// trigger and kinematic 1.4 - 0.5 = 0.9, dynamic 1.6 - 0.5 = 1.1. The disabled and inactive boxes
// come as near as 0.5, so only their state keeps them out of the larger queries.
TEST_F(QueryTest, OverlapSphereFindsEveryColliderItTouchesInJoiningOrder) {
    MakeBox("far", {10, 0, 0}, Kind::Static);
    MakeBox("static", {1.2f, 0, 0}, Kind::Static);
    MakeSphere("trigger", {0, -1.4f, 0}, Kind::Static, 0.5f, true);
    MakeBox("kinematic", {0, 0, 1.4f}, Kind::Kinematic);
    MakeBox("dynamic", {-1.6f, 0, 0}, Kind::Dynamic);  // 1.1 away
    SceneObject& off = MakeBox("disabled", {0, 1, 0}, Kind::Static);
    off.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    SceneObject& gone = MakeBox("inactive", {0, 0, -1}, Kind::Kinematic);
    gone.SetActive(false);
    // A box turned 45° whose bounds reach the sphere while its corner does not.
    SceneObject& turned = MakeBox("turned", {1.25f, 1.25f, 0}, Kind::Static);
    // Turned, the box has bounds starting at 1.25 - 0.707 = 0.543 on x and y, only 0.768 from the
    // origin. Its nearest face is about 1.768 - 0.5 = 1.268 away, so a test on bounds alone would
    // wrongly report it at all three larger radii.
    turned.GetTransform().SetEulerAngles({0, 0, 45});
    // No step follows, so the queries must work from the poses set above without the simulation
    // having run.
    Begin();
    EXPECT_THAT(Overlapping({0, 0, 0}, 1.0f), ElementsAre("static", "trigger", "kinematic"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 1.1f),
                ElementsAre("static", "trigger", "kinematic"));  // touching
    // A hair past the dynamic box's face at 1.1, where the radius of exactly 1.1 only touched it.
    EXPECT_THAT(Overlapping({0, 0, 0}, 1.11f),
                ElementsAre("static", "trigger", "kinematic", "dynamic"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 0.5f), IsEmpty());
    // A negative radius finds nothing rather than being taken by its size: 1.0 would have found
    // three.
    EXPECT_THAT(Overlapping({0, 0, 0}, -1.0f), IsEmpty());
}

// The boxes on the x axis reach only 0.5 up, while "above" spans 0.7 to 1.7, so the height of a
// line picks between them. "beyond" starts at x = 11.5, past the end of the longest line.
TEST_F(QueryTest, LinecastFindsWhatALineOfSightPassesThroughOfEveryKind) {
    MakeBox("static", {2, 0, 0}, Kind::Static);
    MakeBox("kinematic", {4, 0, 0}, Kind::Kinematic);
    MakeBox("dynamic", {6, 0, 0}, Kind::Dynamic);
    MakeSphere("trigger", {8, 0, 0}, Kind::Kinematic, 0.5f, true);
    MakeBox("above", {5, 1.2f, 0}, Kind::Kinematic);
    MakeBox("beyond", {12, 0, 0}, Kind::Static);
    SceneObject& gone = MakeBox("inactive", {3, 0, 0}, Kind::Kinematic);
    gone.SetActive(false);
    Begin();
    world.SetGravity(glm::vec3(0.0f));
    // Shared by all the calls below and not cleared here, so the expected lists hold only if
    // Linecast replaces the earlier contents.
    std::vector<engine::Collider*> found;
    auto names = [&](const glm::vec3& from, const glm::vec3& to) {
        world.Linecast(from, to, found);
        std::vector<std::string> n;
        for (engine::Collider* c : found) n.push_back(c->Object().Name());
        return n;
    };
    EXPECT_THAT(names({0, 0, 0}, {10, 0, 0}), ElementsAre("static", "kinematic", "dynamic", "trigger"));
    // The reversed line gives the same list, so hits come in joining order and not by distance
    // from the start. A caller wanting the nearest hit has to sort them.
    EXPECT_THAT(names({10, 0, 0}, {0, 0, 0}), ElementsAre("static", "kinematic", "dynamic", "trigger"));
    // Ends between static, which stops at x = 2.5, and kinematic, which starts at 3.5. The
    // inactive box spans 2.5 to 3.5 and would be hit if it counted.
    EXPECT_THAT(names({0, 0, 0}, {3.4f, 0, 0}), ElementsAre("static"));
    EXPECT_THAT(names({0, 0.8f, 0}, {10, 0.8f, 0}), ElementsAre("above"));
    EXPECT_THAT(names({4, 5, 0}, {4, -5, 0}), ElementsAre("kinematic"));
    // A body that moved is found where it stands now.
    gone.SetActive(true);
    EXPECT_THAT(names({0, 0, 0}, {3.4f, 0, 0}), ElementsAre("static", "inactive"));
    gone.GetTransform().SetPosition({3, 0, 5});
    EXPECT_THAT(names({3, 0, -1}, {3, 0, 10}), ElementsAre("inactive"));
    // Queries in a row, with no step between them: each sees what moved since the last,
    // a piece moved with its parent too.
    SceneObject& rig = scene.CreateObject("rig");
    SceneObject& carried = MakeBox("carried", {20, 0, 0}, Kind::Kinematic, glm::vec3(1.0f), &rig);
    EXPECT_THAT(names({20, 5, 0}, {20, -5, 0}), ElementsAre("carried"));
    // Repeats the query with nothing moved, so an answer must also survive a query that has no
    // changes to take in.
    EXPECT_THAT(names({20, 5, 0}, {20, -5, 0}), ElementsAre("carried"));
    // Only the parent is touched. The child's own local position stays as it was, yet its world z
    // goes from 0 to 3, so the old line misses and the one at z = 3 hits.
    rig.GetTransform().SetPosition({0, 0, 3});
    EXPECT_THAT(names({20, 5, 0}, {20, -5, 0}), IsEmpty());
    EXPECT_THAT(names({20, 5, 3}, {20, -5, 3}), ElementsAre("carried"));
    // The local z of 6 adds to the rig's 3, which puts the box at world z = 9.
    carried.GetTransform().SetLocalPosition({20, 0, 6});
    EXPECT_THAT(names({20, 5, 9}, {20, -5, 9}), ElementsAre("carried"));
}

TEST_F(QueryTest, OverlapSphereSeesPiecesMadeInTheSameFrame) {
    // The ball's explosion creates its pieces and asks for what is near in one call.
    Begin();
    Step();
    for (int i = 0; i < 3; ++i) {
        SceneObject& piece = engine::Primitives::CreateSphere(scene, "piece" + std::to_string(i));
        piece.GetTransform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        // Scales the primitive's radius of 0.5 down to 0.1, so the query has to take in scale as
        // well as position set after creation.
        piece.GetTransform().SetLocalScale(glm::vec3(0.2f));
        piece.AddComponent<engine::Rigidbody>().SetMass(0.2f);
    }
    std::vector<engine::Collider*> found;
    world.OverlapSphere({0, 0, 0}, 4.0f, found);
    // Stops the test here if a piece is missing, since found[0] to found[2] are read below. Those
    // indices also rely on joining order: found[0] is the piece at the centre.
    ASSERT_EQ(found.size(), 3u);
    // Gravity goes before the step, or it would add to the velocities and the exact zero expected
    // of the centre piece would fail.
    world.SetGravity(glm::vec3(0.0f));
    for (engine::Collider* c : found)
        c->AttachedRigidbody()->AddExplosionForce(50.0f, {0, 0, 0}, 4.0f, 0.0f,
                                                  engine::ForceMode::Force);
    Step();
    EXPECT_EQ(found[0]->AttachedRigidbody()->Velocity(), glm::vec3(0.0f));  // the blast's centre
    // The nearest point is 0.1 of 4 away, so the force is 50 × 0.975 = 48.75, and one step of 1/60
    // on mass 0.2 gives about 4.1. The bound of 1 leaves plenty of room.
    EXPECT_GT(found[1]->AttachedRigidbody()->Velocity().x, 1.0f);
    EXPECT_GT(found[2]->AttachedRigidbody()->Velocity().x, 1.0f);
}

TEST_F(QueryTest, TheSpherePrimitiveIsADrawnUnitSphereWithAMatchingCollider) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& sphere = engine::Primitives::CreateSphere(scene, "ball piece", &parent);
    EXPECT_EQ(sphere.Name(), "ball piece");
    EXPECT_EQ(sphere.Parent(), &parent);
    EXPECT_TRUE(sphere.ActiveSelf());
    // Asserted rather than expected, because the next line dereferences the component.
    ASSERT_NE(sphere.GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(sphere.GetComponent<engine::MeshRenderer>()->Mesh(), engine::MeshKind::Sphere);
    ASSERT_NE(sphere.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_EQ(sphere.GetComponent<engine::SphereCollider>()->Radius(), 0.5f);
    EXPECT_FALSE(sphere.GetComponent<engine::SphereCollider>()->IsTrigger());
}

// Makes a box without a scene or collider. The Euler angles become a rotation matrix whose columns
// are the box's own axes in world space, and the default half extents give a unit cube.
ShapeGeom Box(const glm::vec3& center, const glm::vec3& eulerDegrees,
              const glm::vec3& half = glm::vec3(0.5f)) {
    ShapeGeom g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.axes = glm::mat3_cast(engine::Transform::FromEuler(eulerDegrees));
    g.halfExtents = half;
    return g;
}

// Leaves axes and half extents alone, as a sphere is given by centre and radius. A radius of 0
// makes it a point.
ShapeGeom Ball(const glm::vec3& center, float radius) {
    ShapeGeom g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

TEST(ShapeOverlapTest, ExactTestsOfBoxesAndSpheres) {
    struct Case {
        const char* name;
        ShapeGeom a;
        ShapeGeom b;
        bool overlap;
    };
    // Most distances sit just either side of a limit. Crossed edges each reach 0.707 along x,
    // 1.414 together, so 1.45 is apart and 1.35 meets. Near a turned edge, 0.707 + 0.35 = 1.057
    // falls short of 1.1, while 0.707 + 0.4 = 1.107 gets there.
    const Case cases[] = {
        {"boxes side by side, touching", Box({0, 0, 0}, {}), Box({1, 0, 0}, {}), false},
        {"boxes a hair into each other", Box({0, 0, 0}, {}), Box({0.999f, 0, 0}, {}), true},
        {"turned boxes touching face to face", Box({0, 0, 0}, {0, 30, 0}),
         Box(glm::vec3(glm::mat3_cast(engine::Transform::FromEuler({0, 30, 0})) *
                       glm::vec3(1, 0, 0)),
             {0, 30, 0}),
         false},
        {"boxes apart", Box({0, 0, 0}, {}), Box({1.01f, 0, 0}, {}), false},
        // The turned box's bounds overlap the first box; its face stays clear of the corner.
        {"turned box near a corner", Box({0, 0, 0}, {}), Box({1.1f, 1.1f, 0}, {0, 0, 45}), false},
        {"turned box into a corner", Box({0, 0, 0}, {}), Box({0.8f, 0.8f, 0}, {0, 0, 45}), true},
        // Only the axis across two edges separates these: one box turned about z, the
        // other about y, their edges crossing at right angles.
        {"crossed edges apart", Box({0, 0, 0}, {0, 0, 45}), Box({1.45f, 0, 0}, {0, 45, 0}), false},
        {"crossed edges meeting", Box({0, 0, 0}, {0, 0, 45}), Box({1.35f, 0, 0}, {0, 45, 0}), true},
        {"long thin box", Box({0, 0, 0}, {}, {4, 0.1f, 0.1f}), Box({3.9f, 0, 0}, {}), true},
        {"sphere into a face", Box({0, 0, 0}, {}), Ball({0, 0.89f, 0}, 0.4f), true},
        {"sphere touching a face", Box({0, 0, 0}, {}), Ball({0, 1, 0}, 0.5f), false},
        {"sphere off a face", Box({0, 0, 0}, {}), Ball({0, 0.91f, 0}, 0.4f), false},
        {"point inside a box", Box({0, 0, 0}, {}), Ball({0.2f, 0, 0}, 0.0f), true},
        // The corner of the box is 0.866 from its centre; the sphere's reach along the
        // diagonal stops short of it.
        {"sphere off a corner", Box({0, 0, 0}, {}), Ball({0.8f, 0.8f, 0.8f}, 0.5f), false},
        {"sphere at a corner", Box({0, 0, 0}, {}), Ball({0.7f, 0.7f, 0.7f}, 0.4f), true},
        {"sphere near a turned face", Box({0, 0, 0}, {0, 45, 0}), Ball({1.1f, 0, 0}, 0.35f), false},
        {"sphere touching a turned edge", Box({0, 0, 0}, {0, 45, 0}), Ball({1.1f, 0, 0}, 0.4f),
         true},
        {"sphere inside a box", Box({0, 0, 0}, {}, glm::vec3(5)), Ball({1, 1, 1}, 0.1f), true},
        {"spheres touching", Ball({0, 0, 0}, 0.5f), Ball({0, 0, 1}, 0.5f), false},
        {"spheres a hair into each other", Ball({0, 0, 0}, 0.5f), Ball({0, 0, 0.999f}, 0.5f), true},
        {"spheres apart", Ball({0, 0, 0}, 0.5f), Ball({0, 0, 1.01f}, 0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapeOverlap::Test(c.a, c.b), c.overlap);
        // Swapping the arguments must not change the answer, which also runs the mixed cases as
        // sphere against box.
        EXPECT_EQ(ShapeOverlap::Test(c.b, c.a), c.overlap);
    }
}

TEST(ShapeOverlapTest, SegmentsThroughBoxesAndSpheres) {
    struct Case {
        const char* name;
        ShapeGeom shape;
        glm::vec3 from, to;
        bool through;
    };
    // A segment counts when some part of it lies inside the shape, so one wholly inside passes
    // without crossing the surface, and so does a segment of no length. Running along a face at y
    // = 0.5 does not count.
    const Case cases[] = {
        {"straight through a box", Box({0, 0, 0}, {}), {-2, 0, 0}, {2, 0, 0}, true},
        {"stops short of a box", Box({0, 0, 0}, {}), {-2, 0, 0}, {-0.6f, 0, 0}, false},
        {"ends inside a box", Box({0, 0, 0}, {}), {-2, 0, 0}, {0.1f, 0, 0}, true},
        {"wholly inside a box", Box({0, 0, 0}, {}), {-0.1f, 0, 0}, {0.1f, 0.1f, 0}, true},
        {"along a face", Box({0, 0, 0}, {}), {-2, 0.5f, 0}, {2, 0.5f, 0}, false},
        {"passes over a box", Box({0, 0, 0}, {}), {-2, 0.6f, 0}, {2, 0.6f, 0}, false},
        {"slanting down onto a box", Box({0, 0, 0}, {}), {-3, 3, 0}, {0, 0.4f, 0}, true},
        // The corner of the turned box reaches 0.707 along x: a line at 0.65 cuts it.
        {"through a turned corner", Box({0, 0, 0}, {0, 45, 0}), {0.65f, 0, -2}, {0.65f, 0, 2}, true},
        {"beside a turned corner", Box({0, 0, 0}, {0, 45, 0}), {0.75f, 0, -2}, {0.75f, 0, 2}, false},
        {"through a sphere", Ball({0, 0, 0}, 0.5f), {0, -2, 0.3f}, {0, 2, 0.3f}, true},
        {"beside a sphere", Ball({0, 0, 0}, 0.5f), {0, -2, 0.51f}, {0, 2, 0.51f}, false},
        {"stops short of a sphere", Ball({0, 0, 0}, 0.5f), {0, -2, 0}, {0, -0.6f, 0}, false},
        {"a point in a sphere", Ball({0, 0, 0}, 0.5f), {0.1f, 0, 0}, {0.1f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapeOverlap::TestSegment(c.shape, c.from, c.to), c.through);
        // Run backwards, a segment that ended inside now starts inside, and one that stopped short
        // now starts outside and heads away.
        EXPECT_EQ(ShapeOverlap::TestSegment(c.shape, c.to, c.from), c.through);
    }
}

TEST(ShapeOverlapTest, ClosestPointsOnTheSurfaceOrThePointItselfInside) {
    // A quarter turn about y lays the half extent of 2 along world z, so the box spans z from -2
    // to 2 and x from 0.5 to 1.5.
    const ShapeGeom box = Box({1, 0, 0}, {0, 90, 0}, {2, 0.5f, 0.5f});  // long along world z
    // Compared exactly, because a point inside should come back unchanged and not be pushed out to
    // the surface.
    EXPECT_EQ(ShapeOverlap::ClosestPoint(box, {1, 0, 1}), glm::vec3(1, 0, 1));
    const glm::vec3 p = ShapeOverlap::ClosestPoint(box, {1, 0, 5});
    // From z = 5 the point is pulled back to the end face at z = 2. The tolerance allows for
    // rounding in the rotation.
    EXPECT_NEAR(glm::distance(p, glm::vec3(1, 0, 2)), 0.0f, 1e-5f);
    const glm::vec3 q = ShapeOverlap::ClosestPoint(Ball({0, 0, 0}, 2), {0, 4, 0});
    EXPECT_NEAR(glm::distance(q, glm::vec3(0, 2, 0)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
