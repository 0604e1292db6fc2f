// SPDX-License-Identifier: MIT
// Bricks in the way of the view: box distances and the opacity they are drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SightFade.h"

namespace {

using engine::SightFade;

// Checks the distances from a box to a point and to a segment, then the opacity a SightFade gives
// a box standing between an eye and a target. A box is a unit cube carried by a matrix: it is
// scaled first, then rolled about z, yawed about y and last moved to its centre, so size holds
// full edge lengths, not halves. The opacity test fills one SightFade and later gives it a target
// radius, so the checks after that point depend on the settings made before them.
glm::mat4 Box(const glm::vec3& centre, const glm::vec3& size, float yawDegrees = 0.0f, float rollDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(rollDegrees), glm::vec3(0, 0, 1));
    return glm::scale(m, size);
}

TEST(SightFade, BoxSegmentDistanceMatchesADenseWalkAlongTheSegment) {
    // The fixed seed repeats the same cases on every run of one build, so the case number in a
    // failure message can be looked up again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f), size(0.1f, 1.5f), angle(0.0f, 180.0f);
    for (int i = 0; i < 200; ++i) {
        const glm::mat4 box = Box({coordinate(random), coordinate(random), coordinate(random)},
                                  {size(random), size(random), size(random)}, angle(random), angle(random));
        const glm::vec3 a{coordinate(random), coordinate(random), coordinate(random)};
        const glm::vec3 b{coordinate(random), coordinate(random), coordinate(random)};
        float walked = SightFade::BoxDistance(box, a);
        // The walk can land beside the nearest point but never below the true minimum. Coordinates
        // stay within 3 of zero, so a segment is at most about 10.4 long and a step about 0.005,
        // which is why the comparison below is looser than the others.
        for (int k = 1; k <= 2000; ++k) walked = std::min(walked, SightFade::BoxDistance(box, a + (b - a) * (k / 2000.0f)));
        // Starts outside 0..1, so the range checks fail if the call leaves it unwritten.
        float along = -1.0f;
        const float distance = SightFade::BoxSegmentDistance(box, a, b, &along);
        EXPECT_NEAR(distance, walked, 2e-3f) << "case " << i;
        ASSERT_GE(along, 0.0f);
        ASSERT_LE(along, 1.0f);
        // The place itself is not compared with the walk, because a segment that passes through
        // the box has many equally near points. It is enough that the distance at that place
        // equals the one returned.
        EXPECT_NEAR(SightFade::BoxDistance(box, a + (b - a) * along), distance, 1e-4f) << "case " << i;
    }
}

TEST(SightFade, BoxDistanceOfPointsInsideOnAndOffATurnedBox) {
    const glm::mat4 slab = Box({1, 0, 0}, {2, 0.2f, 1}, 90.0f);  // turned: long along z
    EXPECT_FLOAT_EQ(SightFade::BoxDistance(slab, {1, 0, 0.9f}), 0.0f);
    // After the quarter turn the slab reaches 1 along z, 0.5 along x and 0.1 along y from its
    // centre at x = 1. So z = 1.5 is 0.5 past the end, and x = 2 on the next line is 0.5 past the
    // side.
    EXPECT_NEAR(SightFade::BoxDistance(slab, {1, 0, 1.5f}), 0.5f, 1e-5f);
    EXPECT_NEAR(SightFade::BoxDistance(slab, {2, 0, 0}), 0.5f, 1e-5f);
    // Off two faces at once: 0.4 - 0.1 = 0.3 in y and 1.3 - 1 = 0.3 in z, joined by Pythagoras.
    EXPECT_NEAR(SightFade::BoxDistance(slab, {1, 0.4f, 1.3f}), std::sqrt(0.09f + 0.09f), 1e-5f);
}

TEST(SightFade, OpacityAlongAndAwayFromTheLineOfSightAndNearTheCamera) {
    SightFade fade;
    fade.onLine = 0.1f;
    fade.clearance = 0.4f;
    fade.nearClear = 6.0f;
    fade.nearGone = 3.0f;
    const glm::vec3 eye{0, 12, -3}, target{0, 0.5f, 0};
    const glm::vec3 cube{0.4f};
    // A point of the line, and the sideways direction off it.
    const auto onLine = [&](float t) { return eye + (target - eye) * t; };
    struct Case {
        const char* what;
        glm::mat4 box;
        float low, high;
    };
    // Sideways offsets count from the near face, 0.2 closer than the centre of a cube: an offset
    // of 0.4 leaves 0.2, half the clearance, and 0.61 leaves 0.41, just past it. The eye is about
    // 11.9 from the target, so boxes at 0.6 or 0.7 of the line stay out of reach of the near fade,
    // which ends at 6.
    const Case cases[] = {
        {"on the line, past the near fade", Box(onLine(0.7f), cube), 0.1f, 0.1f},
        {"around the target itself", Box(target + glm::vec3(0.1f, 0, 0.1f), cube), 0.1f, 0.1f},
        {"touching the line with an edge", Box(onLine(0.6f) + glm::vec3(0.2f, 0, 0), cube), 0.1f, 0.1f},
        {"halfway out of the clearance", Box(onLine(0.6f) + glm::vec3(0.4f, 0, 0), cube), 0.3f, 0.8f},
        {"just beyond the clearance", Box(onLine(0.6f) + glm::vec3(0.61f, 0, 0), cube), 1.0f, 1.0f},
        {"far beside the ball", Box(target + glm::vec3(2, 0, 0), cube), 1.0f, 1.0f},
        {"beyond the ball, off the line", Box(target + glm::vec3(0, 0, 1.5f), cube), 1.0f, 1.0f},
        {"a slab turned across the line", Box(onLine(0.7f) + glm::vec3(0.8f, 0, 0), {2, 0.1f, 0.1f}, 0, 0), 0.1f, 0.1f},
        {"the same slab along the track", Box(onLine(0.7f) + glm::vec3(0.8f, 0, 0), {2, 0.1f, 0.1f}, 90, 0), 1.0f, 1.0f},
        {"off the line, at the camera", Box(eye + glm::vec3(2, 0, 0), cube), 0.0f, 0.0f},
        {"off the line, 4.5 from the camera", Box(eye + glm::vec3(4.7f, 0, 0), cube), 0.3f, 0.7f},
        {"off the line, 6 from the camera", Box(eye + glm::vec3(6.2f, 0, 0), cube), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const float opacity = fade.Opacity(eye, target, c.box);
        // Equal bounds pin the opacity to one value; the halfway cases have wider bounds, so the
        // shape of the curve between its ends stays free.
        EXPECT_GE(opacity, c.low - 1e-4f) << c.what;
        EXPECT_LE(opacity, c.high + 1e-4f) << c.what;
    }
    // Opacity rises steadily with the distance from the line.
    float last = 0.0f;
    for (float off = 0.0f; off < 1.2f; off += 0.05f) {
        const float opacity = fade.Opacity(eye, target, Box(onLine(0.6f) + glm::vec3(off, 0, 0), cube));
        EXPECT_GE(opacity, last - 1e-6f) << "at " << off;
        last = opacity;
    }
    // With the target's size: what lies in front of it within the cone to its outline
    // fades as if on the line; beside it or beyond its centre it stays as it stands.
    fade.targetRadius = 0.5f;
    const glm::vec3 side{1, 0, 0};
    struct Sized {
        const char* what;
        glm::vec3 centre;
        float low, high;
    };
    // At 0.97 of the line the cone is about 0.485 wide, and this box's near face is 0.55 - 0.1 =
    // 0.45 off, so it is inside although it lies beyond the 0.4 clearance. At 0.6 the cone is
    // about 0.3 wide: an offset of 0.35 leaves the face inside, 1.1 leaves it 0.7 outside.
    const Sized sized[] = {
        {"in front of the ball's edge", onLine(0.97f) + side * 0.55f, 0.1f, 0.1f},
        {"halfway to the camera, inside the cone", onLine(0.6f) + side * 0.35f, 0.1f, 0.1f},
        {"halfway to the camera, outside the cone", onLine(0.6f) + side * 1.1f, 1.0f, 1.0f},
        {"beyond the ball's centre, beside it", target + glm::vec3(0.45f, -0.2f, 0.45f), 0.9f, 1.0f},
    };
    for (const Sized& c : sized) {
        const float opacity = fade.Opacity(eye, target, Box(c.centre, glm::vec3(0.2f)));
        EXPECT_GE(opacity, c.low - 1e-4f) << c.what;
        EXPECT_LE(opacity, c.high + 1e-4f) << c.what;
    }
    // A brick that fades only on the line keeps the outline's cone solid; one that never
    // fades is solid on the line and at the camera too.
    const glm::mat4 atEdge = Box(onLine(0.97f) + side * 0.55f, glm::vec3(0.2f));
    // The same box was fully faded in the table above with the default reach; here its 0.45 from
    // the line counts against the clearance alone.
    EXPECT_FLOAT_EQ(fade.Opacity(eye, target, atEdge, engine::SightFadeReach::Line), 1.0f);
    EXPECT_FLOAT_EQ(fade.Opacity(eye, target, Box(onLine(0.7f), cube), engine::SightFadeReach::Line), 0.1f);
    EXPECT_FLOAT_EQ(fade.Opacity(eye, target, Box(onLine(0.7f), cube), engine::SightFadeReach::None), 1.0f);
    EXPECT_FLOAT_EQ(fade.Opacity(eye, target, Box(eye, cube), engine::SightFadeReach::None), 1.0f);

    // By default nothing fades.
    EXPECT_FLOAT_EQ(SightFade{}.Opacity(eye, target, Box(onLine(0.5f), cube)), 1.0f);
    EXPECT_FLOAT_EQ(SightFade{}.Opacity(eye, target, Box(eye, cube)), 1.0f);
}

}  // namespace
