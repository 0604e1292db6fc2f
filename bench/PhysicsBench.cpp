// SPDX-License-Identifier: MIT
// Cost of one physics step in a level's worth of standing bricks, debris and the ball.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStanding = 1500;
constexpr int kFalling = 300;
constexpr int kColumns = 8;

struct Level {
    engine::Scene scene;
    engine::PhysicsWorld* world = nullptr;
    engine::SceneObject* ball = nullptr;
    std::vector<engine::SceneObject*> debris;
    unsigned seed = 1;

    float Next() {  // a small fixed generator: every run throws the same debris
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    void Throw(engine::SceneObject& piece) {
        piece.GetTransform().SetPosition(
            {-6.0f + 12.0f * Next(), 2.0f + 8.0f * Next(), 20.0f + 30.0f * Next()});
        auto& body = *piece.GetComponent<engine::Rigidbody>();
        body.SetVelocity({0.0f, 0.0f, 0.0f});
        body.SetAngularVelocity({Next(), Next(), Next()});
    }

    explicit Level(int falling) {
        world = &scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        scene.GetTime().SetFixedDeltaTime(kStep);
        engine::SceneObject& container = scene.CreateObject("level");
        container.GetTransform().SetPosition({-3.5f, 0.0f, 0.0f});
        // Standing bricks row after row, as walls wait for the ball.
        for (int i = 0; i < kStanding; ++i) {
            engine::SceneObject& brick =
                scene.CreateObject("brick " + std::to_string(i + 1), &container);
            brick.SetTag("Wall");
            brick.GetTransform().SetLocalPosition(
                {static_cast<float>(i % kColumns), 0.0f, static_cast<float>(i / kColumns)});
            brick.AddComponent<engine::BoxCollider>(glm::vec3(0.95f));
            brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
        }
        // Bricks knocked away: they land on the walls or fall past the track.
        for (int i = 0; i < falling; ++i) {
            engine::SceneObject& piece = scene.CreateObject("debris " + std::to_string(i + 1));
            piece.AddComponent<engine::BoxCollider>(glm::vec3(0.4f));
            piece.AddComponent<engine::Rigidbody>();
            debris.push_back(&piece);
        }
        // The ball: a kinematic trigger sphere rolled by its transform.
        ball = &scene.CreateObject("ball");
        ball->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
        ball->AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball->AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        scene.Begin();
        for (engine::SceneObject* piece : debris) Throw(*piece);
    }

    // Debris that came to rest or fell off is thrown again, so the falling count holds.
    void Rethrow() {
        for (engine::SceneObject* piece : debris)
            if (piece->GetTransform().Position().y < -10.0f ||
                piece->GetComponent<engine::Rigidbody>()->IsSleeping())
                Throw(*piece);
    }

    void Step(int i) {
        const float z = static_cast<float>(i % 900) * 0.2f;  // 10 units a second along the rows
        ball->GetTransform().SetPosition({0.5f, 0.0f, z});
        world->FixedStep(kStep);
    }
};

void RunSteps(benchmark::State& state, int falling) {
    Level level(falling);
    for (int i = 0; i < 100; ++i) level.Step(i);  // past the first touch of every piece
    int i = 100;
    for (auto _ : state) {
        level.Step(i++);
        if (i % 50 == 0) {
            state.PauseTiming();
            level.Rethrow();
            state.ResumeTiming();
        }
    }
    state.counters["awake"] = static_cast<double>(level.world->AwakeBodyCount());
    state.counters["bodies"] = static_cast<double>(level.world->BodyCount());
}
void PhysicsStep(benchmark::State& state) {
    RunSteps(state, kFalling);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same level with nothing knocked loose: what standing bricks and the ball cost.
void PhysicsStepResting(benchmark::State& state) {
    RunSteps(state, 0);
}
BENCHMARK(PhysicsStepResting)->Unit(benchmark::kMicrosecond);

}  // namespace
