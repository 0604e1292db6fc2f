// SPDX-License-Identifier: MIT
// The shared random generator, keyed curves and camera smoothing.
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Curve.h"
#include "engine/Random.h"
#include "engine/Smoothing.h"

namespace {

// Exercises three independent helpers. The random generator is shared static state, so each random
// test seeds it first, and its figures then depend on the order of the draws. Curves are built
// from keys and then evaluated, while SmoothTowards carries its velocity from step to step in the
// caller's variable.
TEST(Random, IntegerRangeExcludesTheUpperBoundAndHandlesEqualAndSwappedBounds) {
    engine::Random::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLow |= v == 2;
        sawHigh |= v == 4;
    }
    // Both 2 and 4 must turn up, or a range that is too narrow would pass the bounds checks.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        // Swapped bounds act like Range(2, 5): the larger one is still excluded.
        const int v = engine::Random::Range(5, 2);
        EXPECT_TRUE(v >= 2 && v < 5);
    }
}

// The generator maps its draws itself, so these figures hold on every platform and with
// every standard library; a level built from a seed is the same in the browser and natively.
TEST(Random, OneSeedGivesTheSameDrawsEverywhere) {
    engine::Random::Seed(2024);
    // All the groups below read one continuing sequence, so adding, removing or reordering a draw
    // shifts every later figure.
    const int lanes[] = {0, 2, 0, 0, 3, 4, 6, 7};
    for (const int expected : lanes) EXPECT_EQ(engine::Random::Range(0, 8), expected);
    const int wide[] = {544390, 402716, 533844, 431481};
    for (const int expected : wide) EXPECT_EQ(engine::Random::Range(-3, 1000003), expected);
    const int whole[] = {975988963, 1270112330, 770519362};
    for (const int expected : whole) EXPECT_EQ(engine::Random::Range(INT_MIN, INT_MAX), expected);
    const float spans[] = {1.34344268f, 0.658459961f, 1.56904531f};
    for (const float expected : spans) EXPECT_FLOAT_EQ(engine::Random::Range(-1.0f, 2.5f), expected);
    const float values[] = {0.448295832f, 0.0336332694f, 0.0191069506f};
    for (const float expected : values) EXPECT_FLOAT_EQ(engine::Random::Value(), expected);
}

TEST(Random, IntegerRangeCoversTheWholeIntRangeWithoutOverflow) {
    engine::Random::Seed(3);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 4294967295, which does not fit in an int.
        const int v = engine::Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, FloatRangeStaysWithinBothBoundsAndValueInUnitInterval) {
    engine::Random::Seed(11);
    for (int i = 0; i < 2000; ++i) {
        const float f = engine::Random::Range(4.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike the integer range, the float range may return its upper bound.
        ASSERT_LE(f, 4.0f);
        const float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random::Seed(99);
    const int a = engine::Random::Range(0, 1000000);
    const float b = engine::Random::Value();
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
    EXPECT_EQ(engine::Random::Value(), b);
}

TEST(Curve, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    EXPECT_EQ(engine::Curve().Evaluate(0.3f), 0.0f);
    // A single key gives its value at any time; its tangents of 3 play no part.
    EXPECT_EQ(engine::Curve({{0.5f, 7.0f, 3.0f, 3.0f}}).Evaluate(-10.0f), 7.0f);

    const engine::Curve line = engine::Curve::Linear(0.0f, 20.0f, 1.0f, 60.0f);
    // A quarter of the way from 20 to 60: 20 + 0.25 * 40 = 30.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 30.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 20.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 60.0f);

    // Flat tangents: smoothstep between the keys.
    const engine::Curve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 0.5f);
    // Time 0.5 in a segment of 2 is u = 0.25, and 3u² - 2u³ = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.5f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);

    // Tangents are scaled by the segment length: value 0 -> 0 with out tangent 1 over 2 s.
    const engine::Curve bump({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    // At u = 0.5 the out tangent's weight u³ - 2u² + u is 0.125, and the length of 2 makes it
    // 0.25. Without that scaling the result would be half as high.
    EXPECT_NEAR(bump.Evaluate(1.0f), 2.0f * (0.125f - 0.5f + 0.5f), 1e-6f);

    // Keys given out of order are sorted.
    const engine::Curve unordered({{1.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 10.0f, 10.0f}});
    // Both tangents equal the slope of 10, so the sorted segment is a straight line.
    EXPECT_FLOAT_EQ(unordered.Evaluate(0.5f), 5.0f);
}

TEST(Smoothing, StepZeroChangesNothing) {
    glm::vec3 velocity{1, 2, 3};
    // Velocity is passed by reference and updated, so a step of zero must leave it alone as well
    // as the position.
    const glm::vec3 out = engine::SmoothTowards({5, 5, 5}, {0, 0, 0}, velocity, 0.3f, 0.0f);
    EXPECT_EQ(out, glm::vec3(5, 5, 5));
    EXPECT_EQ(velocity, glm::vec3(1, 2, 3));
}

TEST(Smoothing, ApproachesWithoutOvershootAndHandlesZeroSmoothTime) {
    glm::vec3 velocity{0.0f};
    glm::vec3 p{0, 0, 0};
    const glm::vec3 target{0, 0, 10};
    float previous = 0.0f;
    // 120 steps of 1/60 make 2 seconds, ten times the smooth time, enough to settle within 0.01.
    for (int i = 0; i < 120; ++i) {
        p = engine::SmoothTowards(p, target, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(p.z, 10.0f);
        // Together with the upper limit this rules out both swinging past the target and falling
        // back.
        ASSERT_GE(p.z, previous);
        previous = p.z;
    }
    EXPECT_NEAR(p.z, 10.0f, 0.01f);

    glm::vec3 v2{0.0f};
    const glm::vec3 snap = engine::SmoothTowards({0, 0, 0}, target, v2, 0.0f, 1.0f / 60.0f);
    // A smooth time of zero must not end in a division by zero; landing exactly on the target is
    // not required.
    EXPECT_TRUE(std::isfinite(snap.z));
    EXPECT_LE(snap.z, 10.0f);
}

}  // namespace
