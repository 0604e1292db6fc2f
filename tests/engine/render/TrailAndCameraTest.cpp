// SPDX-License-Identifier: MIT
// Trails recording a moving object, and the camera's choice and matrices.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Camera;
using engine::TrailRenderer;
using testing_support::SceneFixture;

// Runs trails on a moving ball inside a scene and asks cameras for the live one and for viewport
// points. The trail tests build the ball, set up its trail, call Begin() and then advance frames,
// in which the Roller moves the ball and the trail records where it went. The colour, width and
// camera tests need no running scene and query their components straight after setting them.
class Trails : public SceneFixture {
protected:
    Trails() {
        // Added while the fixture is built, so the render system is in the scene before a test
        // creates objects or calls Begin().
        scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
        time().SetFixedDeltaTime(0.0f);
    }
};

// Moves its object along z at a steady speed every frame.
class Roller : public engine::Component {
public:
    explicit Roller(float speed) : speed(speed) {}
    // Scaled by the frame time, so speed is in units per second: 6 moves the ball 0.1 in a frame
    // of 1/60 s.
    void Tick() override { GetTransform().Translate({0, 0, speed * GetTime().DeltaTime()}); }
    // Open to the tests, which stop the ball in mid-run by setting it to zero.
    float speed;
};

TEST_F(Trails, RecordsRecentPositionsAndForgetsOldOnes) {
    auto& ball = scene.CreateObject("ball");
    auto& roller = ball.AddComponent<Roller>(6.0f);
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.0f);
    Begin();

    Simulate(2.0f);
    // Has to stop the test on failure: with no points, PointCount() - 1 below would wrap round to
    // a huge index.
    ASSERT_GT(trail.PointCount(), 20u);
    EXPECT_LE(trail.Age(0), 0.5f + 1e-4f) << "nothing older than the trail's time";
    // The newest point matches where the ball is now, so recording must come after the ball's move
    // within a frame.
    EXPECT_NEAR(trail.Point(trail.PointCount() - 1).position.z, ball.GetTransform().Position().z,
                1e-5f);
    for (std::size_t i = 1; i < trail.PointCount(); ++i)
        EXPECT_LT(trail.Point(i - 1).position.z, trail.Point(i).position.z) << "oldest first";

    // The minimum distance is still zero here, yet a resting ball must not pile up points at one
    // spot while the old ones age out.
    roller.speed = 0.0f;
    Simulate(1.0f);
    EXPECT_EQ(trail.PointCount(), 1u) << "standing still, only the current position remains";
}

TEST_F(Trails, MinimumDistanceCapacityAndClear) {
    auto& ball = scene.CreateObject("ball");
    ball.AddComponent<Roller>(6.0f);  // 0.1 a frame
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.SetTime(100.0f);
    trail.SetMinVertexDistance(0.25f);
    Begin();

    Step(30);  // 3 units
    // At 0.1 a frame the ball first passes the 0.25 minimum on the third frame, so points lie 0.3
    // apart and 3 units hold about ten. The margin covers the first and last point.
    EXPECT_NEAR(static_cast<float>(trail.PointCount()), 3.0f / 0.3f, 1.5f);

    trail.SetMinVertexDistance(0.0f);
    // With no minimum distance every frame adds a point, and the 100 s lifetime keeps age from
    // thinning them. The count must stop at Capacity while the newest point still follows the
    // ball, so the oldest ones give way.
    Step(static_cast<int>(TrailRenderer::Capacity) + 20);
    EXPECT_EQ(trail.PointCount(), TrailRenderer::Capacity);
    EXPECT_NEAR(trail.Point(trail.PointCount() - 1).position.z, ball.GetTransform().Position().z,
                1e-4f);

    ball.GetTransform().SetPosition({0, 0, -5});
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    // One frame rolls the ball from -5 to -4.9, and that must be the single point recorded.
    Step();
    ASSERT_EQ(trail.PointCount(), 1u);
    EXPECT_NEAR(trail.Point(0).position.z, -4.9f, 1e-4f) << "no streak from where the ball was";
}

TEST_F(Trails, NotEmittingAgesOutAndShowingAgainStartsFresh) {
    auto& ball = scene.CreateObject("ball");
    ball.AddComponent<Roller>(6.0f);
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    Begin();
    Simulate(0.5f);
    ASSERT_GT(trail.PointCount(), 2u);

    trail.SetEmitting(false);
    // Longer than the 0.5 s lifetime, so the last point goes too, unlike a ball that stands still
    // while emitting and keeps one.
    Simulate(0.6f);
    EXPECT_EQ(trail.PointCount(), 0u);

    trail.SetEmitting(true);
    Simulate(0.3f);
    // Hiding and showing happen with no frame between them, so the points from the last 0.3 s must
    // be dropped by the switch itself and not by age.
    ball.SetActive(false);
    ball.SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0u);
}

TEST(TrailLook, ColourAndWidthRunFromStartToEnd) {
    engine::Scene scene;
    auto& trail = scene.CreateObject("t").AddComponent<TrailRenderer>();
    trail.SetStartColor({1, 0, 0, 1});
    trail.SetEndColor({0, 0, 1, 0});
    trail.SetStartWidth(1.0f);
    trail.SetEndWidth(0.0f);
    EXPECT_EQ(trail.ColorAt(0.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(trail.ColorAt(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    // Past the end the colour holds at the end colour instead of running on.
    EXPECT_EQ(trail.ColorAt(3.0f), glm::vec4(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 0.75f);
}

TEST(CameraMain, TaggedBeatsUntaggedAndDisabledOrHiddenOnesDoNotCount) {
    engine::Scene scene;
    auto& first = scene.CreateObject("first").AddComponent<Camera>();
    auto& hidden = scene.CreateObject("hidden").AddComponent<Camera>();
    hidden.Object().SetTag("MainCamera");
    hidden.Object().SetActive(false);
    auto& off = scene.CreateObject("off").AddComponent<Camera>();
    off.Object().SetTag("MainCamera");
    off.SetEnabled(false);
    // Both tagged cameras are out of the choice, one through its inactive object and one through
    // its own enabled flag.
    EXPECT_EQ(Camera::Main(scene), &first) << "no live tagged camera: the first live one";

    auto& main = scene.CreateObject("main").AddComponent<Camera>();
    main.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &main) << "works before the scene runs";

    // Now no camera is live: the untagged one is hidden and the tagged one disabled, which gives
    // null and not a fallback to either.
    first.Object().SetActive(false);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(CameraMatrices, LooksAlongPlusZWithPlusXToTheRight) {
    engine::Scene scene;
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 5, -10});
    const float aspect = 9.0f / 16.0f;

    struct Case {
        glm::vec3 world;
        int side;    // -1 left of centre, 0 centre, 1 right
        int height;  // -1 below, 0 centre, 1 above
    };
    const Case cases[] = {
        {{0, 5, 10}, 0, 0}, {{2, 5, 10}, 1, 0},  {{-2, 5, 10}, -1, 0},
        {{0, 7, 10}, 0, 1}, {{0, 0, 10}, 0, -1},
    };
    for (const Case& c : cases) {
        const glm::vec3 v = camera.WorldToViewportPoint(c.world, aspect);
        // The viewport z is the distance ahead of the camera: from z = -10 to z = 10 is 20,
        // whatever the sideways offset.
        EXPECT_NEAR(v.z, 20.0f, 1e-3f);
        // Turns the position into -1, 0 or 1, with a narrow band around the centre at 0.5 counted
        // as zero so that rounding cannot pick a side.
        EXPECT_EQ((v.x > 0.501f) - (v.x < 0.499f), c.side) << c.world.x << "," << c.world.y;
        EXPECT_EQ((v.y > 0.501f) - (v.y < 0.499f), c.height) << c.world.x << "," << c.world.y;
    }

    // Turned a quarter right, the camera looks along +x.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    const glm::vec3 ahead = camera.WorldToViewportPoint({10, 5, -10}, aspect);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
    EXPECT_LT(camera.WorldToViewportPoint({-5, 5, -10}, aspect).z, 0.0f) << "behind the camera";

    // A point on the edge of the vertical field of view lands on the top edge.
    camera.GetTransform().SetEulerAngles({0, 0, 0});
    // With 90 degrees the view reaches 45 degrees up, so at a depth of 20 its top edge is 20 above
    // the camera: 5 + 20 = 25.
    camera.SetFieldOfView(90.0f);
    EXPECT_NEAR(camera.WorldToViewportPoint({0, 25, 10}, aspect).y, 1.0f, 1e-4f);
}

}  // namespace
