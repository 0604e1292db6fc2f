// SPDX-License-Identifier: MIT
// Forces: the four modes, pushes at a point that spin, explosions with linear falloff.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;

constexpr float kTolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ForceTest : public PhysicsFixture {
protected:
    ForceTest() { world.SetGravity(glm::vec3(0.0f)); }

    Rigidbody& Body(SceneObject& o) { return *o.GetComponent<Rigidbody>(); }
};

TEST_F(ForceTest, EachModeChangesTheVelocityByItsOwnRuleAtTheNextStep) {
    struct Case {
        ForceMode mode;
        glm::vec3 expected;  // for a push of (10, 0, 0) on a body of mass 2
    };
    const Case cases[] = {
        {ForceMode::Force, {10.0f * kStep / 2.0f, 0, 0}},
        {ForceMode::Acceleration, {10.0f * kStep, 0, 0}},
        {ForceMode::Impulse, {5.0f, 0, 0}},
        {ForceMode::VelocityChange, {10.0f, 0, 0}},
    };
    std::vector<SceneObject*> boxes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        boxes.push_back(&MakeBox("box" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)},
                                 Kind::Dynamic));
        Body(*boxes.back()).SetMass(2.0f);
    }
    Begin();
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Body(*boxes[i]).AddForce({10, 0, 0}, cases[i].mode);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ExpectNear(Body(*boxes[i]).Velocity(), glm::vec3(0.0f));
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Body(*boxes[i]).Velocity(), cases[i].expected);
        // The step moved it by its new velocity.
        EXPECT_NEAR(boxes[i]->GetTransform().Position().x, cases[i].expected.x * kStep, kTolerance);
    }
}

TEST_F(ForceTest, ABrickTurnedDynamicAndPushedAtAPointFliesAndSpinsTheExpectedWay) {
    world.SetGravity({0, -9.81f, 0});
    // A standing brick knocked loose the way a row bursts: dynamic, then a velocity change
    // applied half a unit to its right, sideways and upward.
    SceneObject& brick = MakeBox("brick", {2, 0, 7}, Kind::Kinematic);
    Begin();
    Step(3);
    Rigidbody& body = Body(brick);
    body.SetKinematic(false);
    const glm::vec3 push(5.43f, 4.0f, 0.0f);
    const glm::vec3 arm(0.4f, 0.0f, 0.0f);
    body.AddForceAtPosition(push, brick.GetTransform().Position() + arm, ForceMode::VelocityChange);
    Step();
    // Δv = F, Δω = arm × F (no inertia), then one step of gravity and drag.
    ExpectNear(body.Velocity(), push + glm::vec3(0, -9.81f * kStep, 0), 0.01f);
    ExpectNear(body.AngularVelocity(), glm::cross(arm, push), 0.01f);
    EXPECT_GT(body.AngularVelocity().z, 1.5f);  // counter-clockwise seen from the camera behind
    Step(20);
    const glm::vec3 p = brick.GetTransform().Position();
    EXPECT_GT(p.x, 2.5f);  // away to the side
    EXPECT_GT(p.y, 0.5f);  // and up
    EXPECT_NEAR(p.z, 7.0f, kTolerance);
    // It turned about +z only: its right side now points up.
    const glm::vec3 right = brick.GetTransform().Right();
    EXPECT_GT(right.y, 0.5f);
    EXPECT_NEAR(right.z, 0.0f, kTolerance);
}

TEST_F(ForceTest, AnImpulseAtAPointSpinsThroughTheInertiaOfTheShape) {
    SceneObject& box = MakeBox("box", {0, 0, 0}, Kind::Dynamic);
    Begin();
    Step();
    // A unit cube of mass 1 has inertia 1/6 about each axis.
    Body(box).AddForceAtPosition({0, 1, 0}, {0.5f, 0, 0}, ForceMode::Impulse);
    Step();
    ExpectNear(Body(box).Velocity(), {0, 1, 0});
    ExpectNear(Body(box).AngularVelocity(), {0, 0, 3.0f}, 0.01f);
}

TEST_F(ForceTest, StandingOrInactiveBodiesIgnorePushes) {
    SceneObject& standing = MakeBox("standing", {0, 0, 0}, Kind::Kinematic);
    SceneObject& away = MakeBox("away", {0, 0, 3}, Kind::Dynamic);
    Begin();
    Step();
    away.SetActive(false);
    for (SceneObject* o : {&standing, &away}) {
        Body(*o).AddForce({0, 100, 0}, ForceMode::VelocityChange);
        Body(*o).AddExplosionForce(100, o->GetTransform().Position() + glm::vec3(0, -1, 0), 5, 0,
                                   ForceMode::VelocityChange);
    }
    Step();
    // Neither remembers the push once it is dynamic and back.
    Body(standing).SetKinematic(false);
    away.SetActive(true);
    Step(5);
    for (SceneObject* o : {&standing, &away}) {
        SCOPED_TRACE(o->Name());
        ExpectNear(Body(*o).Velocity(), glm::vec3(0.0f));
        EXPECT_NEAR(o->GetTransform().Position().y, 0.0f, kTolerance);
    }
}

TEST_F(ForceTest, ExplosionPushesOnlyBodiesInItsRadiusWithLinearFalloff) {
    // Spheres of radius 0.5 whose nearest points lie 1, 2, 3, 4 and 5 units from the centre.
    constexpr float kStrength = 10.0f;
    constexpr float kRadius = 4.0f;
    const glm::vec3 center(1, 2, 3);
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
    std::vector<SceneObject*> spheres;
    for (int i = 0; i < 5; ++i) {
        const float distance = static_cast<float>(i + 1);
        spheres.push_back(&MakeSphere("s" + std::to_string(i),
                                      center + directions[i] * (distance + 0.5f), Kind::Dynamic,
                                      0.5f));
        Body(*spheres.back()).SetMass(3.0f);  // mass plays no part in a velocity change
    }
    Begin();
    Step();
    for (SceneObject* s : spheres)
        Body(*s).AddExplosionForce(kStrength, center, kRadius, 0, ForceMode::VelocityChange);
    Step();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float distance = static_cast<float>(i + 1);
        const float expected = distance <= kRadius ? kStrength * (1.0f - distance / kRadius) : 0.0f;
        ExpectNear(Body(*spheres[i]).Velocity(), directions[i] * expected);
        // Pushed at the closest point, straight through the centre: no spin.
        ExpectNear(Body(*spheres[i]).AngularVelocity(), glm::vec3(0.0f));
    }
}

TEST_F(ForceTest, ExplosionVariants) {
    struct Case {
        const char* name;
        glm::vec3 position;  // of a unit box, explosion at the origin
        float radius;
        float upwards;
        ForceMode mode;
        float mass;
        glm::vec3 velocity;
        glm::vec3 spin;
    };
    // Strength 6 at the origin throughout.
    const Case cases[] = {
        // Nearest point (1.5, 0, 0): 1.5 of 3 → half strength.
        {"box face", {2, 0, 0}, 3, 0, ForceMode::VelocityChange, 1, {3, 0, 0}, {0, 0, 0}},
        // No radius: full strength wherever it is.
        {"no radius", {20.5f, 0, 0}, 0, 0, ForceMode::VelocityChange, 1, {6, 0, 0}, {0, 0, 0}},
        // Centre inside the box: pushed from its centre of mass, 0.25 of 2 away.
        {"inside", {0.25f, 0, 0}, 2, 0, ForceMode::VelocityChange, 1, {5.25f, 0, 0}, {0, 0, 0}},
        // Plain force mode: strength × step / mass.
        {"force", {2, 0, 0}, 3, 0, ForceMode::Force, 2, {3 * kStep / 2, 0, 0}, {0, 0, 0}},
        // Upward modifier: applied 0.5 below the nearest point, the box tips over.
        {"upwards", {2, 0, 0}, 3, 0.5f, ForceMode::VelocityChange, 1, {3, 0, 0}, {0, 0, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        auto& localWorld = local.AddSystem(std::make_unique<engine::PhysicsWorld>());
        localWorld.SetGravity(glm::vec3(0.0f));
        local.GetTime().SetFixedDeltaTime(kStep);
        SceneObject& box = local.CreateObject("box");
        box.GetTransform().SetPosition(c.position);
        box.AddComponent<engine::BoxCollider>();
        Rigidbody& body = box.AddComponent<Rigidbody>();
        body.SetMass(c.mass);
        body.SetAngularDrag(0.0f);
        local.Begin();
        local.RunFrame(kStep);
        body.AddExplosionForce(6.0f, glm::vec3(0.0f), c.radius, c.upwards, c.mode);
        local.RunFrame(kStep);
        ExpectNear(body.Velocity(), c.velocity);
        ExpectNear(body.AngularVelocity(), c.spin);
    }
}

// Blows up a list of bodies when its object touches a trigger, as the ball does at the
// finish line.
class Blaster : public engine::Component {
public:
    std::vector<Rigidbody*> targets;
    int blasts = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        other.SetEnabled(false);  // the line cannot be touched twice
        ++blasts;
        for (Rigidbody* body : targets)
            body->AddExplosionForce(13.0f, GetTransform().Position(), 7.0f);
    }
};

TEST_F(ForceTest, ABlastSetOffByATriggerMessagePushesAtTheNextStep) {
    SceneObject& line = MakeBox("line", {0, 0, 10}, Kind::Static, {8, 1, 0.2f});
    line.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    SceneObject& ball = MakeSphere("ball", {0, 0, 8}, Kind::Kinematic, 0.5f);
    Blaster& blaster = ball.AddComponent<Blaster>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& cube =
            MakeBox("cube" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 11},
                    Kind::Dynamic, glm::vec3(0.5f));
        Body(cube).SetMass(0.5f);
        blaster.targets.push_back(&Body(cube));
    }
    Begin();
    Step();
    ball.GetTransform().SetPosition({0, 0, 9.8f});
    Step();  // the ball touches the line: the blast is queued
    for (Rigidbody* body : blaster.targets) EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    Step();
    for (Rigidbody* body : blaster.targets) {
        const glm::vec3 v = body->Velocity();
        EXPECT_GT(v.z, 0.0f);
        EXPECT_GT(glm::length(v), 0.1f);
    }
    Step(10);
    for (Rigidbody* body : blaster.targets) EXPECT_GT(body->GetTransform().Position().z, 11.0f);
    EXPECT_EQ(blaster.blasts, 1);
}

}  // namespace
}  // namespace physics_test
