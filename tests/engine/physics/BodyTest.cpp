// SPDX-License-Identifier: MIT
// Bodies: kind switches, transforms in step both ways, sleep, (de)activation, template copies.
#include <gmock/gmock.h>

#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::PhysicsMaterial;
using engine::Rigidbody;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected drops and speeds are computed from this value, so it has to match the gravity the
// world runs with, which pulls along -y.
constexpr float kGravity = 9.81f;

class BodyTest : public PhysicsFixture {
protected:
    // The object must have a Rigidbody, since the lookup result is dereferenced at once.
    Rigidbody& Body(SceneObject& o) { return *o.GetComponent<Rigidbody>(); }
    float Y(SceneObject& o) { return o.GetTransform().Position().y; }
    // A wide standing slab whose top is at y = 0.
    SceneObject& Ground(Kind kind = Kind::Kinematic) {
        return MakeBox("ground", {0, -0.5f, 0}, kind, {20, 1, 20});
    }
};

TEST_F(BodyTest, KinematicDynamicCyclesFallLandAndHoldEveryTime) {
    Ground();
    SceneObject& brick = MakeBox("brick", {0, 3, 0}, Kind::Kinematic);
    Begin();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // The brick is kinematic here, on the first pass and after each landing, so it can be put
        // back upright in the air and has to stay there until the switch.
        brick.GetTransform().SetPosition({0, 3, 0});
        brick.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        Simulate(0.5f);
        EXPECT_FLOAT_EQ(Y(brick), 3.0f);  // standing pieces ignore gravity
        Body(brick).SetKinematic(false);
        // 0.3 s of free fall is about 0.44 units, which takes the brick from 3 to roughly 2.56.
        Simulate(0.3f);
        EXPECT_LT(Y(brick), 2.8f);  // falling
        Simulate(1.5f);
        EXPECT_NEAR(Y(brick), 0.5f, 0.02f);  // on the ground, not through it
        Body(brick).SetKinematic(true);
        // Turning kinematic clears the velocity at once and exactly. Any remainder could carry
        // over into the next cycle's fall.
        EXPECT_EQ(Body(brick).Velocity(), glm::vec3(0.0f));
        const float rested = Y(brick);
        Simulate(0.5f);
        EXPECT_FLOAT_EQ(Y(brick), rested);
    }
    // The ground and the brick: six switches of kind neither added a body nor lost one.
    EXPECT_EQ(world.BodyCount(), 2u);
}

TEST_F(BodyTest, DynamicBodiesWriteTheirPlacementBackEvenUnderAMovedParent) {
    SceneObject& level = scene.CreateObject("level");
    level.GetTransform().SetPosition({-3.5f, 0, 10});
    SceneObject& brick = MakeBox("brick", glm::vec3(0.0f), Kind::Dynamic, glm::vec3(1.0f), &level);
    // With the level at (-3.5, 0, 10) the brick starts at (-1.5, 5, 11) in the world. The level is
    // not rotated or scaled, so the drop is the same in local and world y.
    brick.GetTransform().SetLocalPosition({2, 5, 1});
    Begin();
    const int steps = 30;
    Step(steps);
    // Semi-implicit Euler: after n steps of h the drop is g·h²·n(n+1)/2.
    const float drop = kGravity * kStep * kStep * steps * (steps + 1) / 2.0f;
    // With n = 30 the sum n(n+1)/2 is 465, so the drop is 465·g·h². The position is simulated in
    // world space and converted back into the parent's space.
    const glm::vec3 p = brick.GetTransform().Position();
    EXPECT_NEAR(p.x, -1.5f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f - drop, 1e-3f);
    EXPECT_NEAR(p.z, 11.0f, 1e-4f);
    EXPECT_NEAR(brick.GetTransform().LocalPosition().y, 5.0f - drop, 1e-3f);
    EXPECT_NEAR(Body(brick).Velocity().y, -kGravity * kStep * steps, 1e-3f);
}

TEST_F(BodyTest, TransformsMovedByTheGameReachTheSimulation) {
    SceneObject& hazard = MakeBox("hazard", {0, 0, 0}, Kind::Kinematic);
    SceneObject& post = MakeBox("post", {10, 0, 0}, Kind::Static);
    SceneObject& falling = MakeBox("falling", {20, 10, 0}, Kind::Dynamic);
    Begin();
    Step();
    // No step runs between these moves and the queries below, so the queries themselves have to
    // take up changed transforms, for static colliders as well as kinematic ones.
    hazard.GetTransform().SetPosition({0, 0, 5});
    post.GetTransform().SetPosition({10, 0, 5});
    EXPECT_THAT(Overlapping({0, 0, 5}, 0.1f), ElementsAre("hazard"));
    EXPECT_THAT(Overlapping({10, 0, 5}, 0.1f), ElementsAre("post"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 0.1f), IsEmpty());
    // A dynamic body moved by its transform carries on from there with its velocity.
    Step(10);
    const float speed = Body(falling).Velocity().y;
    falling.GetTransform().SetPosition({20, 50, 0});
    Step();
    // Velocity is updated before position, so the first step after the move already travels with
    // the increased speed. A teleport that reset the velocity would fall only g·h² here.
    EXPECT_NEAR(Y(falling), 50.0f + (speed - kGravity * kStep) * kStep, 1e-3f);
}

TEST_F(BodyTest, AKinematicPieceMovedIntoADynamicOnePushesIt) {
    Ground();
    SceneObject& crate = MakeBox("crate", {0, 0.5f, 0}, Kind::Dynamic);
    SceneObject& pusher = MakeBox("pusher", {-2, 0.5f, 0}, Kind::Kinematic);
    Begin();
    Simulate(3.0f);  // everything settles and sleeps
    // The crate must be asleep before the push starts, so that the test also shows a moving
    // kinematic body waking what it touches.
    EXPECT_EQ(world.AwakeBodyCount(), 0u);
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate({0.05f, 0, 0});
        Step();
    }
    // The pusher's centre ends at -2 + 60 · 0.05 = 1, so a crate that was pushed and not passed
    // through has to lie beyond that.
    EXPECT_GT(crate.GetTransform().Position().x, 1.2f);
}

TEST_F(BodyTest, SetPositionAndRotationTeleportTheBodyAndTheTransformFollowsAfterTheStep) {
    // Without gravity the dynamic brick stays exactly where it is put, so both bodies can be held
    // to the same expectation.
    world.SetGravity(glm::vec3(0.0f));
    SceneObject& brick = MakeBox("brick", {0, 0, 0}, Kind::Dynamic);
    SceneObject& post = MakeBox("post", {10, 0, 0}, Kind::Kinematic);
    Begin();
    Step();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (SceneObject* o : {&brick, &post}) {
        const glm::vec3 was = o->GetTransform().Position();
        const glm::vec3 target = was + glm::vec3(3, 4, 5);
        // The body reports its new pose at once, but the transform receives it only with the next
        // step. Code that reads the transform in the same frame still sees the old place.
        Body(*o).SetPosition(target);
        Body(*o).SetRotation(turned);
        EXPECT_EQ(Body(*o).Position(), target);
        EXPECT_EQ(o->GetTransform().Position(), was);  // not yet
    }
    Step();
    for (SceneObject* o : {&brick, &post}) {
        SCOPED_TRACE(o->Name());
        const glm::vec3 p = o->GetTransform().Position();
        // The targets are start plus (3, 4, 5), written out because the transforms have moved by
        // now; the post started at x = 10.
        const glm::vec3 target = o == &brick ? glm::vec3(3, 4, 5) : glm::vec3(13, 4, 5);
        EXPECT_NEAR(glm::distance(p, target), 0.0f, 1e-4f);
        // The absolute value accepts both signs of the quaternion, which stand for the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(o->GetTransform().Rotation(), turned)), 1.0f, 1e-4f);
    }
}

TEST_F(BodyTest, StandingPiecesSleepAndAPieceKnockedAwayWakesWhatRestsOnIt) {
    // A row of standing bricks, a loose brick asleep on top of one of them.
    for (int i = 0; i < 50; ++i)
        MakeBox("wall" + std::to_string(i), {0, 0, static_cast<float>(i) * 1.01f}, Kind::Kinematic);
    SceneObject& under = MakeBox("under", {5, 0, 0}, Kind::Kinematic);
    SceneObject& loose = MakeBox("loose", {5, 1.0f, 0}, Kind::Dynamic);
    Begin();
    Step();
    EXPECT_EQ(world.AwakeBodyCount(), 1u);  // only the loose brick; standing pieces join asleep
    Simulate(3.0f);
    EXPECT_EQ(world.AwakeBodyCount(), 0u);
    EXPECT_TRUE(Body(loose).IsSleeping());
    const float rested = Y(loose);
    // The lower brick's top is at 0.5 and half the loose brick's height is 0.5, so it rests with
    // its centre at 1.
    EXPECT_NEAR(rested, 1.0f, 0.02f);

    // The brick underneath is knocked sideways: the loose one falls.
    Body(under).SetKinematic(false);
    // VelocityChange ignores mass: the brick leaves at 20 units a second and is soon clear of the
    // one above.
    Body(under).AddForce({20, 0, 0}, ForceMode::VelocityChange);
    Simulate(0.5f);
    EXPECT_FALSE(Body(loose).IsSleeping());
    // There is no ground in this scene, so once awake the loose brick keeps falling. Asleep, it
    // would hang at its old height without support.
    EXPECT_LT(Y(loose), rested - 0.3f);
}

TEST_F(BodyTest, ABrickReturnedToThePoolLetsWhatRestsOnItFall) {
    SceneObject& under = MakeBox("under", {0, 0, 0}, Kind::Kinematic);
    SceneObject& loose = MakeBox("loose", {0, 1.0f, 0}, Kind::Dynamic);
    Begin();
    Simulate(3.0f);
    ASSERT_TRUE(Body(loose).IsSleeping());
    // Only the support is removed and the loose brick is not touched, so leaving the world has to
    // wake its neighbours. Half a second of fall is about 1.2 units, enough to take it from 1 to
    // below 0.
    under.SetActive(false);
    Simulate(0.5f);
    EXPECT_LT(Y(loose), 0.0f);
}

// A whole row leaving at once (a level cleared away) wakes what rested on any of its
// bricks, the moment it leaves as far as anyone can tell, and nothing resting elsewhere;
// a piece put to sleep right after stays asleep. The same with the shortcuts off.
TEST_F(BodyTest, ARowLeavingAtOnceWakesWhatRestedOnItAndNothingElse) {
    for (const bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts);
        world.SetShortcuts(shortcuts);
        const std::string tag = shortcuts ? "on" : "off";
        // Both rounds share one scene and world, so the second builds its row ten units away and
        // gives its objects other names.
        const float x = shortcuts ? 0.0f : 10.0f;
        std::vector<SceneObject*> row;
        for (int i = 0; i < 20; ++i)
            row.push_back(&MakeBox("row" + tag + std::to_string(i), {x, 0, static_cast<float>(i)}, Kind::Kinematic));
        MakeBox("stays" + tag, {x + 3, 0, 0}, Kind::Kinematic);
        SceneObject& onRow = MakeBox("onRow" + tag, {x, 1.0f, 4}, Kind::Dynamic);
        SceneObject& onEnd = MakeBox("onEnd" + tag, {x, 1.0f, 19}, Kind::Dynamic);
        // Rests on the brick that stays, three units from the row, and shows whether waking
        // reaches further than it should.
        SceneObject& aside = MakeBox("aside" + tag, {x + 3, 1.0f, 0}, Kind::Dynamic);
        // The scene may begin only once. The second round adds its objects to a scene that is
        // already running.
        if (shortcuts) Begin();
        Simulate(3.0f);
        ASSERT_TRUE(Body(onRow).IsSleeping() && Body(onEnd).IsSleeping() && Body(aside).IsSleeping());

        for (SceneObject* brick : row) brick->SetActive(false);
        // The order matters: this brick lost its support just before, so a wake-up still pending
        // from the row's departure must not override the explicit sleep.
        Body(onEnd).Sleep();
        // Asked before any step has run: if waking is put off internally, the answer still has to
        // be as if it had happened at once.
        EXPECT_FALSE(Body(onRow).IsSleeping());
        EXPECT_TRUE(Body(onEnd).IsSleeping());
        EXPECT_TRUE(Body(aside).IsSleeping());
        // The same three answers must hold after the step, where a delayed wake-up would take
        // effect. The brick put to sleep stays so although nothing is left under it.
        Step();
        EXPECT_FALSE(Body(onRow).IsSleeping());
        EXPECT_TRUE(Body(onEnd).IsSleeping());
        EXPECT_TRUE(Body(aside).IsSleeping());
        Simulate(0.5f);
        EXPECT_LT(Y(onRow), 0.0f);
        EXPECT_NEAR(Y(aside), 1.0f, 0.02f);
    }
}

TEST_F(BodyTest, DeactivatedPiecesLeaveTheWorldAndComeBackWhereTheirTransformIs) {
    SceneObject& falling = MakeBox("falling", {0, 10, 0}, Kind::Dynamic);
    SceneObject& standing = MakeBox("standing", {5, 0, 0}, Kind::Kinematic);
    Begin();
    Step(10);
    EXPECT_EQ(world.BodyCount(), 2u);
    // Leaving the world takes effect at once: the body count and the overlap query are checked
    // before another step runs.
    falling.SetActive(false);
    standing.SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_THAT(Overlapping({5, 0, 0}, 0.1f), IsEmpty());
    const float held = Y(falling);
    Step(10);
    EXPECT_FLOAT_EQ(Y(falling), held);
    // The ten steps of falling speed are dropped on deactivation and must not return when the
    // object is activated again.
    EXPECT_EQ(Body(falling).Velocity(), glm::vec3(0.0f));

    // Both objects are moved while out of the world, so they have to rejoin from their transforms
    // and not from the last simulated pose.
    falling.GetTransform().SetPosition({0, 20, 0});
    standing.GetTransform().SetPosition({5, 0, 3});
    falling.SetActive(true);
    standing.SetActive(true);
    EXPECT_THAT(Overlapping({5, 0, 3}, 0.1f), ElementsAre("standing"));
    Step();
    EXPECT_EQ(world.BodyCount(), 2u);
    // One step from rest falls g·h². With its former speed kept, the body would have dropped about
    // eleven times as far.
    EXPECT_NEAR(Y(falling), 20.0f - kGravity * kStep * kStep, 1e-4f);  // from rest
}

// What a pooled brick does when it is handed back, before or after its body hears of it.
class Recycler : public engine::Component {
public:
    // Remembers where the object was when enabled, for OnDisable to restore. The body is looked up
    // with a check because the Recycler can be added before the Rigidbody.
    void OnEnable() override {
        _initial = GetTransform().LocalPosition();
        if (auto* body = Object().GetComponent<Rigidbody>()) body->WakeUp();
    }
    // Resets both the transform and the body. Depending on component order the body may already
    // have left the world when these calls arrive, so each has to work in either state. The object
    // must still have its Rigidbody.
    void OnDisable() override {
        GetTransform().SetLocalPosition(_initial);
        GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Rigidbody& body = *Object().GetComponent<Rigidbody>();
        body.Sleep();
        body.SetVelocity(glm::vec3(0.0f));
        // Gives the body a pose of its own at the origin. The test later places the object through
        // its transform, and that placement has to win over this one.
        body.SetPosition(glm::vec3(0.0f));
        body.SetRotation(glm::quat(1, 0, 0, 0));
        body.SetKinematic(true);
    }

private:
    glm::vec3 _initial{0.0f};
};

TEST_F(BodyTest, ABrickHandedBackWhileFlyingIsBorrowedStandingStill) {
    // The order of the components decides whether the Recycler or the body is told of the
    // deactivation first; the outcome must be the same.
    for (const bool recyclerFirst : {true, false}) {
        SCOPED_TRACE(recyclerFirst);
        engine::Scene local;
        local.AddSystem(std::make_unique<engine::PhysicsWorld>());
        // The fixed step equals the frame time passed to RunFrame below, so a frame normally runs
        // one physics step.
        local.GetTime().SetFixedDeltaTime(kStep);
        SceneObject& brick = local.CreateObject("brick");
        if (recyclerFirst) brick.AddComponent<Recycler>();
        brick.AddComponent<engine::BoxCollider>();
        brick.AddComponent<Rigidbody>().SetKinematic(true);
        if (!recyclerFirst) brick.AddComponent<Recycler>();
        local.Begin();
        Rigidbody& body = *brick.GetComponent<Rigidbody>();
        // Knocked away: dynamic, flying and spinning.
        body.SetKinematic(false);
        // The push acts half a unit to the side of the centre, so its upward part also spins the
        // brick about z.
        body.AddForceAtPosition({3, 6, 0}, {0.5f, 0, 0}, ForceMode::VelocityChange);
        for (int i = 0; i < 20; ++i) local.RunFrame(kStep);
        // Makes sure the brick really was in flight; otherwise the checks below would prove
        // nothing about clearing its motion.
        ASSERT_GT(brick.GetTransform().Position().y, 0.5f);
        brick.SetActive(false);
        for (int i = 0; i < 5; ++i) local.RunFrame(kStep);

        // Borrowed again and placed by its next user.
        brick.SetActive(true);
        // Placed after activation, when the body has already rejoined. A pose left over from
        // OnDisable must not pull the brick back to the origin.
        brick.GetTransform().SetLocalPosition({1, 0, 40});
        for (int i = 0; i < 30; ++i) local.RunFrame(kStep);
        EXPECT_TRUE(body.IsKinematic());
        EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.0f));
        // Compared exactly: over 30 frames even a trace of the old velocity or spin would show.
        EXPECT_EQ(brick.GetTransform().Position(), glm::vec3(1, 0, 40));
        EXPECT_EQ(brick.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(body.IsSleeping());
    }
}

TEST_F(BodyTest, TemplateCopiesCarryTheSettingsAndJoinOnlyWhenActive) {
    SceneObject& original = scene.CreateObject("template");
    // Switched off before it gets any components, so the template's body never enters the world.
    original.SetActive(false);
    Rigidbody& body = original.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(3.0f);
    body.SetDrag(0.25f);
    auto& box = original.AddComponent<engine::BoxCollider>(glm::vec3(2, 1, 0.5f));
    box.SetCenter({0, 0.5f, 0});
    box.SetTrigger(true);
    box.SetMaterial(PhysicsMaterial(0.7f, 0.1f));
    SceneObject& part = scene.CreateObject("part", &original);
    part.AddComponent<engine::SphereCollider>(0.25f);
    Begin();
    Step();
    EXPECT_EQ(world.BodyCount(), 0u);

    // The settings are read back while the copy is still inactive, so they have to be carried by
    // the components themselves and not by a simulated body.
    SceneObject& copy = scene.Instantiate(original);
    copy.GetTransform().SetPosition({0, 0, 8});
    Rigidbody& copied = Body(copy);
    EXPECT_TRUE(copied.IsKinematic());
    EXPECT_EQ(copied.Mass(), 3.0f);
    EXPECT_EQ(copied.Drag(), 0.25f);
    const auto& copiedBox = *copy.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(copiedBox.Size(), glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(copiedBox.Center(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(copiedBox.IsTrigger());
    EXPECT_EQ(copiedBox.Material(), PhysicsMaterial(0.7f, 0.1f));
    // The copy includes the children, with their colliders and settings.
    EXPECT_EQ(copy.Child(0)->GetComponent<engine::SphereCollider>()->Radius(), 0.25f);
    Step();
    EXPECT_EQ(world.BodyCount(), 0u);  // copies keep the template's inactive flag

    copy.SetActive(true);
    // A second copy from the same template stays at the origin, away from the first, which was
    // moved to z = 8.
    SceneObject& second = scene.Instantiate(original);
    second.SetActive(true);
    Step();
    EXPECT_EQ(world.BodyCount(), 2u);
    // The box centre is half a unit above the object, hence y = 0.5. The copy goes by its
    // template's name, and the child's sphere, with radius 0.25 around y = 0, stays below the
    // query.
    EXPECT_THAT(Overlapping({0, 0.5f, 8}, 0.1f), ElementsAre("template"));
    // The child's collider must find the body of its own copy, not that of the template or of the
    // other copy.
    EXPECT_EQ(copy.Child(0)->GetComponent<engine::SphereCollider>()->AttachedRigidbody(), &copied);
    // Each copy moves on its own.
    copied.SetKinematic(false);
    Step(10);
    EXPECT_LT(Y(copy), 0.0f);
    EXPECT_EQ(Y(second), 0.0f);
}

TEST_F(BodyTest, ABodyAddedToAnObjectWithACollidersTakesItAndLaterOnesAlong) {
    // The ball's pieces: a sphere with its own collider, then a body, then a second collider.
    Ground();
    SceneObject& piece = MakeSphere("piece", {0, 2, 0}, Kind::Static, 0.5f);
    // The scale applies to the collider too: 0.5 · 0.2 gives a radius of 0.1.
    piece.GetTransform().SetLocalScale(glm::vec3(0.2f));
    Begin();
    Step();
    EXPECT_THAT(Overlapping({0, 2, 0}, 0.01f), ElementsAre("piece"));
    // Until now the collider stood in the world on its own. Adding the body has to hand it over,
    // or it would stay behind in the air when the body falls.
    Rigidbody& body = piece.AddComponent<Rigidbody>();
    body.SetMass(0.2f);
    piece.AddComponent<engine::SphereCollider>(0.5f).SetMaterial(PhysicsMaterial(1.0f, 0.6f));
    // One name is returned for each collider hit, so an object with two of them is listed twice.
    EXPECT_THAT(Overlapping({0, 2, 0}, 0.01f), ElementsAre("piece", "piece"));
    EXPECT_EQ(world.BodyCount(), 2u);
    Simulate(4.0f);
    // Both colliders fell with the body; it lies on the ground at its radius of 0.1.
    EXPECT_THAT(Overlapping({0, 2, 0}, 0.01f), IsEmpty());
    // Both colliders are found at the object's new place, so neither stayed behind nor drifted
    // from the other.
    EXPECT_EQ(world.OverlapSphere(piece.GetTransform().Position(), 0.01f).size(), 2u);
    EXPECT_LT(Y(piece), 0.2f);
    EXPECT_GT(Y(piece), 0.05f);
}

TEST_F(BodyTest, CollidersBelongToTheNearestEnabledBodyAbove) {
    Ground();
    // A body without a collider of its own and two children with colliders two units to
    // each side; below one of them a grandchild with a body of its own.
    SceneObject& body = scene.CreateObject("body");
    body.GetTransform().SetPosition({0, 3, 0});
    body.AddComponent<Rigidbody>();
    SceneObject& left = MakeBox("left", {-2, 3, 0}, Kind::Static, glm::vec3(1.0f), &body);
    SceneObject& right = MakeBox("right", {2, 3, 0}, Kind::Static, glm::vec3(1.0f), &body);
    // Has its own body although it sits below another one, and stands at z = 8, clear of the two
    // sides.
    SceneObject& own = MakeBox("own", {2, 3, 8}, Kind::Kinematic, glm::vec3(1.0f), &right);
    Begin();
    Step();
    engine::Collider& rightBox = *right.GetComponent<engine::BoxCollider>();
    // The search climbs from the collider's object to the nearest ancestor with an enabled body.
    // For `own` it ends at once, on the same object.
    EXPECT_EQ(rightBox.AttachedRigidbody(), &Body(body));
    EXPECT_EQ(own.GetComponent<engine::BoxCollider>()->AttachedRigidbody(), &Body(own));
    Simulate(2.0f);
    // The two sides fell as one and rest on the ground, the body's origin between them.
    EXPECT_NEAR(Y(left), 0.5f, 0.02f);
    EXPECT_NEAR(Y(right), 0.5f, 0.02f);
    EXPECT_NEAR(Y(body), 0.5f, 0.02f);
    // The sides began four units apart, and a single rigid body must keep that distance through
    // fall and impact.
    EXPECT_NEAR(glm::distance(right.GetTransform().Position(), left.GetTransform().Position()),
                4.0f, 1e-3f);
    EXPECT_THAT(Overlapping(right.GetTransform().Position(), 0.1f), ElementsAre("right"));
    // The body's origin lies in the gap between the sides, where no collider is.
    EXPECT_THAT(Overlapping(body.GetTransform().Position(), 0.1f), IsEmpty());

    // With its body disabled a collider stands on its own: the world holds it still.
    Body(body).SetEnabled(false);
    EXPECT_EQ(rightBox.AttachedRigidbody(), nullptr);
    // The disabled body no longer drives its transform, so the whole group can be lifted by moving
    // the parent, and its colliders follow.
    body.GetTransform().SetPosition({0, 5, 0});
    Simulate(0.5f);
    EXPECT_THAT(Overlapping(right.GetTransform().Position(), 0.1f), ElementsAre("right"));
    EXPECT_NEAR(Y(right), 5.0f, 0.02f);
    // Enabling takes the colliders back from the world. Half a second of fall is about 1.2 units,
    // which brings both sides from 5 to below 4.
    Body(body).SetEnabled(true);
    Simulate(0.5f);
    EXPECT_LT(Y(right), 4.0f);
    EXPECT_LT(Y(left), 4.0f);
}

TEST_F(BodyTest, BouncinessOfTheSurfacesDecidesTheRebound) {
    // The drop is 2 units, so the ideal rebound is 2·e²: 0 for e = 0, 0.5 for e = 0.5 and 2 for e
    // = 1. The bounds leave room around these for the discrete steps.
    struct Case {
        float ball;
        float ground;
        float minHeight;
        float maxHeight;
    };
    // Dropped from 2 units above contact; the rebound reaches about (e · v)² / 2g with
    // e the average of both bounciness values.
    const Case cases[] = {
        {0.0f, 0.0f, -1.0f, 0.05f}, {1.0f, 0.0f, 0.3f, 0.75f}, {1.0f, 1.0f, 1.5f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball + c.ground);
        // Each case gets its own scene and world, so no ball or ground from an earlier case takes
        // part.
        engine::Scene local;
        local.AddSystem(std::make_unique<engine::PhysicsWorld>());
        local.GetTime().SetFixedDeltaTime(kStep);
        SceneObject& ground = local.CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>(glm::vec3(10, 1, 10))
            .SetMaterial(PhysicsMaterial(c.ground, 0.6f));
        SceneObject& ball = local.CreateObject("ball");
        ball.GetTransform().SetPosition({0, 2.5f, 0});
        ball.AddComponent<engine::SphereCollider>(0.5f).SetMaterial(PhysicsMaterial(c.ball, 0.6f));
        ball.AddComponent<Rigidbody>();
        local.Begin();
        bool fell = false;
        float best = 0.0f;
        for (int i = 0; i < 150; ++i) {
            local.RunFrame(kStep);
            // The gap between the ball's lowest point and the ground, as the radius is 0.5 and the
            // ground's top is at 0.
            const float h = ball.GetTransform().Position().y - 0.5f;
            if (h < 0.05f) fell = true;
            // Heights count only once the ball has come down; otherwise the 2 units it starts from
            // would pass for the rebound.
            if (fell) best = std::max(best, h);
        }
        EXPECT_TRUE(fell);
        EXPECT_GT(best, c.minHeight);
        EXPECT_LT(best, c.maxHeight);
    }
}

TEST_F(BodyTest, ObjectsWithBodiesCanBeDestroyedInAnyOrderWhileRunning) {
    Ground();
    SceneObject& parent = MakeBox("parent", {0, 3, 0}, Kind::Dynamic);
    SceneObject& child = MakeBox("child", {0, 4, 0}, Kind::Static, glm::vec3(0.5f), &parent);
    SceneObject& other = MakeBox("other", {2, 3, 0}, Kind::Dynamic);
    Begin();
    Step(5);
    // The child has no body of its own, so its collider belongs to the parent's. It is taken out
    // of a body that lives on and keeps being stepped.
    scene.Destroy(child);
    Step(5);
    // Two bodies go between the same two steps, one of which lost a collider earlier. The steps
    // after it would run into anything left behind.
    scene.Destroy(parent);
    scene.Destroy(other);
    Step(5);
    EXPECT_EQ(world.BodyCount(), 1u);
    // The query sphere reaches from y = -1 to 5 and covers the places where the pieces were, so a
    // leftover collider would be listed beside the ground.
    EXPECT_THAT(Overlapping({0, 2, 0}, 3.0f), ElementsAre("ground"));
}

}  // namespace
}  // namespace physics_test
