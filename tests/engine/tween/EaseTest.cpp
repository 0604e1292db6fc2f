// SPDX-License-Identifier: MIT
// Easing curves against the classic formulas, and their names in scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// Compares the easing curves with values worked out by hand, then checks their end points and the
// round trip through their names. This list drives the end point and name tests, so a curve
// missing from it is skipped there without a failure, while the formula test has its own table.
constexpr Ease kEases[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad, Ease::InSine,
                           Ease::OutSine, Ease::InOutCubic, Ease::InBack,  Ease::OutBounce};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, MatchesTheFormulasAtChosenPoints) {
    const float pi = 3.14159265f;
    const float s = 1.70158f;
    // A parabola with its lowest point at shift and height add. At 0.5 it gives 7.5625 * 0.04545 *
    // 0.04545 + 0.75, about 0.7656.
    const auto bounce = [](float t, float shift, float add) {
        return 7.5625f * (t - shift) * (t - shift) + add;
    };
    // InOutCubic is sampled on both sides of 0.5 because its formula changes there: 0.25 gives
    // 0.0625 and 0.8 gives 1 - 0.4 * 0.4 * 0.4 / 2 = 0.968.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.3f, 0.09f},
        {Ease::OutQuad, 0.3f, 1.0f - 0.7f * 0.7f},
        {Ease::InSine, 0.3f, 1.0f - std::cos(0.3f * pi / 2)},
        {Ease::OutSine, 0.3f, std::sin(0.3f * pi / 2)},
        {Ease::InOutCubic, 0.25f, 4 * 0.25f * 0.25f * 0.25f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.8f, 1.0f - std::pow(-2 * 0.8f + 2, 3.0f) / 2},
        {Ease::InBack, 0.3f, 0.09f * ((s + 1) * 0.3f - s)},
        {Ease::InBack, 0.8f, 0.64f * ((s + 1) * 0.8f - s)},
        // One point on each of the four arcs of the bounce.
        {Ease::OutBounce, 0.2f, bounce(0.2f, 0.0f, 0.0f)},
        {Ease::OutBounce, 0.5f, bounce(0.5f, 1.5f / 2.75f, 0.75f)},
        {Ease::OutBounce, 0.85f, bounce(0.85f, 2.25f / 2.75f, 0.9375f)},
        {Ease::OutBounce, 0.95f, bounce(0.95f, 2.625f / 2.75f, 0.984375f)},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease e : kEases) {
        EXPECT_NEAR(engine::EaseValue(e, 0.0f), 0.0f, 1e-6f) << engine::EaseName(e);
        EXPECT_NEAR(engine::EaseValue(e, 1.0f), 1.0f, 1e-6f) << engine::EaseName(e);
    }
    // The back ease winds up below the start before it goes.
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST(Ease, NamesReadBackAndUnknownNamesAreRefused) {
    for (Ease e : kEases) {
        // Reset for each curve, so a name that reads back wrongly cannot pass on the previous
        // result. For Linear itself only the returned flag can show a failure.
        Ease read = Ease::Linear;
        ASSERT_TRUE(engine::EaseFromName(engine::EaseName(e), read));
        EXPECT_EQ(read, e);
    }
    // Not the first curve of the list, so a refused name that reset the output to Linear would
    // show. The lower-case spelling must fail: names are matched by case.
    Ease kept = Ease::OutBounce;
    EXPECT_FALSE(engine::EaseFromName("outbounce", kept));
    EXPECT_FALSE(engine::EaseFromName("", kept));
    EXPECT_EQ(kept, Ease::OutBounce);
}

}  // namespace
