// SPDX-License-Identifier: MIT
// Pooled bricks hand themselves back below the track or behind the camera, reset.
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/ObjectPool.h"
#include "game/level/Recycle.h"
#include "support/SceneFixture.h"

namespace {

using game::ObjectPool;

// A pool of bricks (body, collider, Recycle, and a child with a body of its own) and a
// main camera at z = 5.
class RecycleTest : public testing_support::SceneFixture {
protected:
    RecycleTest() {
        physics = &scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::SceneObject& view = scene.CreateObject("Main Camera");
        view.SetTag("MainCamera");
        view.AddComponent<engine::Camera>();
        view.GetTransform().SetLocalPosition({0, 6, 5});

        engine::SceneObject& brick = scene.CreateObject("brick template");
        brick.SetTag("Brick");
        brick.GetTransform().SetLocalPosition({0, 100, 100});
        brick.AddComponent<engine::BoxCollider>();
        brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
        brick.AddComponent<game::Recycle>();
        engine::SceneObject& chip = scene.CreateObject("chip", &brick);
        chip.AddComponent<engine::Rigidbody>().SetKinematic(true);
        brick.SetActive(false);

        pool = &scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool->_descriptions = {{2, &brick, false}};
        wall = &scene.CreateObject("wall");
        Begin();
    }

    // Borrows a brick and stands it in the wall at a local position.
    engine::SceneObject* Place(const glm::vec3& position) {
        engine::SceneObject* brick = pool->Get("Brick");
        brick->SetParent(wall, true);
        brick->GetTransform().SetLocalPosition(position);
        return brick;
    }

    engine::PhysicsWorld* physics = nullptr;
    ObjectPool* pool = nullptr;
    engine::SceneObject* wall = nullptr;
};

TEST_F(RecycleTest, ABrickGoesBackOnceBelowTheTrackOrBehindTheCamera) {
    struct Case {
        glm::vec3 position;
        bool givenBack;
    };
    const Case cases[] = {
        {{0, 0, 10}, false},    // standing ahead of the camera
        {{0, -3, 10}, false},   // at the edge, not below it
        {{0, -3.01f, 10}, true},
        {{0, 0, 5}, false},     // level with the camera
        {{0, 0, 4.99f}, true},  // a standing brick behind the camera goes too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.y * 100 + c.position.z);
        engine::SceneObject* brick = Place(c.position);
        brick->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        Step();
        EXPECT_EQ(brick->ActiveSelf(), !c.givenBack);
        if (brick->ActiveSelf()) brick->SetActive(false);
    }
}

TEST_F(RecycleTest, AGivenBackBrickIsResetForItsNextBorrower) {
    engine::SceneObject* brick = pool->Get("Brick");
    // Enabled at the pool's spot: that is where it goes back to.
    brick->SetParent(wall, true);
    brick->GetTransform().SetLocalPosition({2, 0.5f, 30});
    brick->GetTransform().SetLocalEulerAngles({10, 20, 30});
    auto* body = brick->GetComponent<engine::Rigidbody>();
    auto* chip = brick->Children()[0]->GetComponent<engine::Rigidbody>();
    body->SetKinematic(false);
    chip->SetKinematic(false);
    body->SetVelocity({3, 4, 0});
    Step(3);

    brick->SetActive(false);
    EXPECT_EQ(brick->GetTransform().LocalPosition(), glm::vec3(0, 100, 100));
    EXPECT_EQ(brick->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(chip->IsKinematic());

    EXPECT_EQ(pool->Get("Brick"), brick);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(brick->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RecycleTest, AKnockedBrickFallsOffTheTrackAndComesBackKinematic) {
    engine::SceneObject* brick = Place({0, 0.5f, 20});
    auto* body = brick->GetComponent<engine::Rigidbody>();
    body->SetKinematic(false);
    body->SetVelocity({0, 0, 0});
    Simulate(0.5f);
    EXPECT_TRUE(brick->ActiveSelf());  // still falling, above -3
    Simulate(1.5f);                    // 2 s of free fall: far below the track
    EXPECT_FALSE(brick->ActiveSelf());

    EXPECT_EQ(pool->Get("Brick"), brick);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    brick->GetTransform().SetLocalPosition({0, 0.5f, 20});
    Simulate(0.5f);
    EXPECT_TRUE(brick->ActiveSelf());  // it stands still now
    EXPECT_NEAR(brick->GetTransform().Position().y, 0.5f, 1e-4f);
}

}  // namespace
