// SPDX-License-Identifier: MIT
// What the camera can see: points inside the window, spheres reaching into it, and the
// bounds of scaled and turned meshes.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "platform/sdl/ViewFrustum.h"

namespace {

using platform::ViewFrustum;

constexpr float Aspect = 540.0f / 960.0f;

// The game's view: behind and above the ball, looking down the track.
class Frustum : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetPosition({0.0f, 7.5f, -6.5f});
        o.GetTransform().SetEulerAngles({38.0f, 0.0f, 0.0f});
        camera = &o.AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        camera->SetFarClip(120.0f);
        frustum = ViewFrustum(camera->ProjectionMatrix(Aspect) * camera->ViewMatrix());
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    ViewFrustum frustum;
};

TEST_F(Frustum, PointsCountAsSeenExactlyWhereTheyShowInTheWindow) {
    int inside = 0, outside = 0;
    for (float z = -30.0f; z <= 140.0f; z += 2.5f)
        for (float y = -4.0f; y <= 14.0f; y += 1.5f)
            for (float x = -14.0f; x <= 14.0f; x += 0.75f) {
                const glm::vec3 p{x, y, z};
                const glm::vec3 v = camera->WorldToViewportPoint(p, Aspect);
                const float near = camera->NearClip(), far = camera->FarClip();
                const bool in = v.z > near + 0.01f && v.z < far - 0.01f && v.x > 0.002f && v.x < 0.998f &&
                                v.y > 0.002f && v.y < 0.998f;
                const bool out = v.z < near - 0.01f || v.z > far + 0.01f || v.x < -0.002f || v.x > 1.002f ||
                                 v.y < -0.002f || v.y > 1.002f;
                if (!in && !out) continue;  // on an edge
                EXPECT_EQ(frustum.MaySee(p, 0.0f), in) << "(" << x << "," << y << "," << z << ") shows at ("
                                                       << v.x << "," << v.y << ") depth " << v.z;
                ++(in ? inside : outside);
            }
    // The grid reaches well past every side of the view.
    EXPECT_GT(inside, 200);
    EXPECT_GT(outside, 2000);
}

TEST_F(Frustum, ASphereThatReachesIntoTheViewCounts) {
    // Walk sideways from the ball until the point leaves the window on the left.
    glm::vec3 edge{0.0f, 0.5f, 0.0f};
    while (frustum.MaySee(edge, 0.0f)) edge.x -= 0.01f;
    ASSERT_LT(camera->WorldToViewportPoint(edge, Aspect).x, 0.0f);
    // The side plane leans a little, so 0.3 units out is about 0.29 from it.
    const glm::vec3 out = edge - glm::vec3(0.3f, 0.0f, 0.0f);
    // A unit behind the camera along its line of sight.
    const float pitch = glm::radians(38.0f);
    const glm::vec3 behind = glm::vec3(0.0f, 7.5f, -6.5f) - glm::vec3(0.0f, -std::sin(pitch), std::cos(pitch));
    struct Case {
        glm::vec3 center;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {out, 0.5f, true},   // a brick beside the track, partly in the picture
        {out, 0.1f, false},  // a small piece wholly outside
        {behind, 0.8f, false},                // just behind the camera
        {behind, 2.0f, true},                 // big enough to reach past it
        {{0.0f, 0.5f, 300.0f}, 1.0f, false},  // past the far clip
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.MaySee(c.center, c.radius), c.seen)
            << "(" << c.center.x << "," << c.center.y << "," << c.center.z << ") radius " << c.radius;
}

TEST(ViewFrustumBounds, TheRadiusHoldsEveryCornerOfAScaledTurnedCube) {
    const glm::vec3 scales[] = {{1.0f, 1.0f, 1.0f}, {0.47f, 0.94f, 0.9f}, {8.4f, 0.5f, 400.0f}, {3.0f, 0.3f, 0.3f}};
    for (const glm::vec3& s : scales) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 30.0f));
        model = glm::rotate(model, glm::radians(37.0f), glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
        model = glm::scale(model, s);
        const float radius = ViewFrustum::BoundingRadius(model, 0.8661f);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1.0f};
            const glm::vec3 world = glm::vec3(model * local);
            EXPECT_LE(glm::length(world - glm::vec3(model[3])), radius)
                << "scale (" << s.x << "," << s.y << "," << s.z << ") corner " << corner;
        }
    }
}

TEST(ViewFrustumBounds, AnUnusableMatrixHidesNothing) {
    const ViewFrustum none(glm::mat4(0.0f));
    EXPECT_TRUE(none.MaySee({0.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_TRUE(none.MaySee({1e6f, -1e6f, 1e6f}, 0.0f));
    // Nor does one that was never given a matrix.
    EXPECT_TRUE(ViewFrustum().MaySee({5.0f, 5.0f, 5.0f}, 0.0f));
}

}  // namespace
