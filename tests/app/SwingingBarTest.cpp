// SPDX-License-Identifier: MIT
// The swinging bar of the shipped scene: over its swing it crosses the lanes on both sides
// of its column and never reaches past the edge of the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/DesktopServices.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Builds the whole game headless from the shipped scene data, then measures the rotating
// obstacle's bar by pure geometry. Each test borrows a pivot from the pool, places it in a column,
// runs one frame, and then turns the pivot by hand through its sweep with no frames in between.
// The bar is a child of the pivot, so its transform follows every hand-set angle at once, and
// DistanceToBar tells whether a ball in a given lane would be touched. Both tests need the scene
// begun and stepped before they borrow anything.
struct ShippedScene {
    ShippedScene() {
        // Seeded before assembly, so that random draws made while the scene is built and begun
        // repeat from run to run.
        engine::Random::Seed(5);
        scene.SetPrefs(&prefs);
        services = std::make_unique<app::DesktopServices>(scene, data, std::filesystem::path{}, app::AdsSetting{});
        world = app::AssembleScene(scene, data, services->Services());
        scene.Begin();
        platform::HeadlessRunner(scene).Step(2);
    }

    // Declaration order matters: members are destroyed in reverse, so the world and services go
    // before the scene they were built on, and prefs outlives the scene that was given its
    // address.
    app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    engine::Prefs prefs{std::filesystem::path{}};
    engine::Scene scene;
    std::unique_ptr<app::DesktopServices> services;
    std::unique_ptr<app::GameWorld> world;
};

// Distance in the ground plane from a point to the bar's middle line.
float DistanceToBar(const engine::Transform& bar, glm::vec2 point) {
    // The bar's length runs along its local x from -0.5 to 0.5; TransformPoint applies the scale,
    // so these are its real ends.
    const glm::vec3 a = bar.TransformPoint(glm::vec3(-0.5f, 0.0f, 0.0f));
    const glm::vec3 b = bar.TransformPoint(glm::vec3(0.5f, 0.0f, 0.0f));
    const glm::vec2 p(a.x, a.z), q(b.x, b.z);
    // Clamping keeps the nearest point on the bar itself. With ends at x -1 and 1 and a point at x
    // 2 in the same row, t is 6 / 4 = 1.5, clamped to 1, and the distance is 1. A bar of no length
    // would divide by zero.
    const float t = std::clamp(glm::dot(point - p, q - p) / glm::dot(q - p, q - p), 0.0f, 1.0f);
    return glm::length(point - (p + t * (q - p)));
}

TEST(SwingingBar, SweepsTheLanesBesideItsColumnAndStaysOnTheTrack) {
    ShippedScene s;
    constexpr float kRow = 30.0f;
    constexpr float kBall = 0.5f;
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        engine::SceneObject* pivot = s.world->pool->Get("RotatingObstacle");
        ASSERT_NE(pivot, nullptr);
        // Lane centres are one unit apart, from x -3.5 for column 0 to 3.5 for column 7, which
        // puts the track's edges at -4 and 4.
        pivot->GetTransform().SetPosition(glm::vec3(static_cast<float>(column) - 3.5f, 0.0f, kRow));
        pivot->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, -90.0f, 0.0f));
        platform::HeadlessRunner(s.scene).Step(1);
        engine::SceneObject* barObject = nullptr;
        for (engine::SceneObject* child : pivot->Children())
            if (child->CompareTag("RotatingObstacle")) barObject = child;
        ASSERT_NE(barObject, nullptr);
        const engine::Transform& bar = barObject->GetTransform();
        const float halfThickness = bar.LossyScale().z * 0.5f;

        // What the swing touches: a ball in each lane of the bar's row, at any angle of
        // the sweep from -90 to 89 degrees, and at the two angles where it rests.
        bool touchedAtSomeAngle[8] = {};
        bool touchedAtRest[8] = {};
        // Whole degrees with both limits included, so the integer comparisons with -90 and 89
        // below do meet the resting angles.
        for (int angle = -90; angle <= 89; ++angle) {
            pivot->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, static_cast<float>(angle), 0.0f));
            for (float end : {-0.5f, 0.5f})
                EXPECT_LE(std::fabs(bar.TransformPoint(glm::vec3(end, 0.0f, 0.0f)).x), 4.0f + 1e-4f)
                    << "angle " << angle;
            for (int lane = 0; lane < 8; ++lane) {
                const bool touched =
                    DistanceToBar(bar, glm::vec2(static_cast<float>(lane) - 3.5f, kRow)) < kBall + halfThickness;
                touchedAtSomeAngle[lane] = touchedAtSomeAngle[lane] || touched;
                if (angle == -90 || angle == 89) touchedAtRest[lane] = touchedAtRest[lane] || touched;
            }
        }
        // Only the direct neighbours are checked, and an edge column has just one: column 0 skips
        // lane -1 and tests lane 1.
        for (int lane : {column - 1, column + 1}) {
            if (lane < 0 || lane > 7) continue;
            EXPECT_TRUE(touchedAtSomeAngle[lane]) << "lane " << lane << " is never swept";
            EXPECT_FALSE(touchedAtRest[lane]) << "lane " << lane << " is blocked while the bar rests";
        }
        // The collider is the bar as drawn.
        const auto* collider = barObject->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_NEAR(collider->WorldHalfExtents().x * 2.0f, bar.LossyScale().x, 1e-4f);
        pivot->SetActive(false);
    }
}

// Wherever its column, a bar reaches across the safe lane of its row at some angle of its
// swing, and lets it free while it rests; on the other side it keeps its short reach.
TEST(SwingingBar, ReachesTheRouteFromEveryColumn) {
    ShippedScene s;
    constexpr float kBall = 0.5f;
    for (const float row : {12.0f, 20.0f, 28.0f}) {
        // Despite the method's name, the result is used as a world x, compared directly with
        // pivotX.
        const float routeX = s.world->generator->GetLaneColumnByZ(row - 0.5f);
        for (int column = 0; column < 8; ++column) {
            const float pivotX = static_cast<float>(column) - 3.5f;
            if (std::fabs(pivotX - routeX) < 0.5f) continue;  // never in the route's lane
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column) + ", route at x " +
                         std::to_string(routeX));
            engine::SceneObject* pivot = s.world->pool->Get("RotatingObstacle");
            ASSERT_NE(pivot, nullptr);
            pivot->GetTransform().SetPosition(glm::vec3(pivotX, 0.0f, row));
            pivot->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, -90.0f, 0.0f));
            platform::HeadlessRunner(s.scene).Step(1);
            engine::SceneObject* barObject = nullptr;
            for (engine::SceneObject* child : pivot->Children())
                if (child->CompareTag("RotatingObstacle")) barObject = child;
            ASSERT_NE(barObject, nullptr);
            const engine::Transform& bar = barObject->GetTransform();
            // A ball touches the bar once its centre is nearer to the middle line than its radius
            // plus half the bar's thickness.
            const float reach = kBall + bar.LossyScale().z * 0.5f;
            bool swept = false, blockedAtRest = false;
            float awayReach = 0.0f;
            for (int angle = -90; angle <= 89; ++angle) {
                pivot->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, static_cast<float>(angle), 0.0f));
                const bool touched = DistanceToBar(bar, glm::vec2(routeX, row)) < reach;
                swept = swept || touched;
                if (angle == -90 || angle == 89) blockedAtRest = blockedAtRest || touched;
                for (float end : {-0.5f, 0.5f}) {
                    const float x = bar.TransformPoint(glm::vec3(end, 0.0f, 0.0f)).x - pivotX;
                    // Counts only ends on the side facing away from the route. With the pivot at
                    // -0.5 and the route at 2.5, an end 0.8 to the left raises awayReach to 0.8,
                    // while one 2 to the right is ignored.
                    if ((x > 0.0f) != (routeX > pivotX)) awayReach = std::max(awayReach, std::fabs(x));
                }
            }
            EXPECT_TRUE(swept) << "the route is never swept";
            EXPECT_FALSE(blockedAtRest) << "the route is blocked while the bar rests";
            EXPECT_LE(awayReach, 1.0f + 1e-3f) << "away from the route the bar keeps its reach";
            // Switched off so that this bar is no longer active when the next column's is placed.
            pivot->SetActive(false);
        }
    }
}

}  // namespace
