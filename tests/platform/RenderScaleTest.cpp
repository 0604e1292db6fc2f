// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/RenderScale.h"

namespace platform {
namespace {

TEST(RenderScaleTest, StepsRunFromTheCappedDisplayRatioDownToTheFloor) {
    struct Case {
        float display;
        float top;
        float bottom;
    };
    const RenderScaleSettings settings;  // at most 2, at least 0.75
    for (const Case& c : {Case{3.0f, 2.0f, 0.75f}, Case{2.0f, 2.0f, 0.75f}, Case{1.0f, 1.0f, 0.75f},
                          Case{0.5f, 0.5f, 0.5f}, Case{0.0f, 1.0f, 0.75f}}) {
        SCOPED_TRACE(c.display);
        RenderScale scale;
        scale.StartAdaptive(c.display, settings);
        EXPECT_FLOAT_EQ(scale.PixelRatio(), c.top);
        // Every step below the one above, by the step's share (the last, to the floor, by
        // up to one and a half).
        RenderScale walk;
        walk.StartAdaptive(c.display, settings);
        float last = walk.PixelRatio();
        for (int i = 0; i < 2000 && walk.Level() + 1 < walk.Levels(); ++i) {
            if (walk.AddFrame(18.5)) {
                EXPECT_LT(walk.PixelRatio(), last);
                EXPECT_GE(walk.PixelRatio(), last * std::pow(settings.step, 1.5f) * 0.999f);
                last = walk.PixelRatio();
            }
        }
        EXPECT_FLOAT_EQ(walk.PixelRatio(), c.bottom);
    }
}

// A renderer whose frame costs a fixed part and a part for each pixel, at 60 frames a
// second at most; the frames the scale sees, for `seconds` of play.
struct Played {
    std::vector<float> ratios;  // the ratio each frame was drawn at
    int changes = 0;
};
Played Play(RenderScale& scale, const std::function<double(float ratio)>& frameMs, double seconds) {
    Played run;
    for (double t = 0.0; t < seconds;) {
        const double ms = std::max(1000.0 / 60.0, frameMs(scale.PixelRatio()));
        run.ratios.push_back(scale.PixelRatio());
        if (scale.AddFrame(ms)) ++run.changes;
        t += ms / 1000.0;
    }
    return run;
}

TEST(RenderScaleTest, SettlesOnTheHighestRatioThatHoldsTheFrameRateWithoutPumping) {
    struct Case {
        const char* renderer;
        double fixedMs;
        double msPerPixelRatioSquared;
        float settled;  // the ratio most of the second minute is drawn at
    };
    // Ratios at a display of 3: 2, 1.7, 1.445, 1.228, 1.044, 0.887, 0.75.
    for (const Case& c :
         {Case{"fast: the cap", 4.0, 2.0, 2.0f}, Case{"phone in software", 5.0, 8.0, 1.228f},
          Case{"slow", 9.0, 9.0, 0.887f}, Case{"too slow for any", 30.0, 10.0, 0.75f}}) {
        SCOPED_TRACE(c.renderer);
        RenderScale scale;
        scale.StartAdaptive(3.0f, RenderScaleSettings{});
        const auto cost = [&](float r) { return c.fixedMs + c.msPerPixelRatioSquared * r * r; };
        const Played first = Play(scale, cost, 60.0);
        const Played second = Play(scale, cost, 60.0);
        const auto at = std::count_if(second.ratios.begin(), second.ratios.end(),
                                      [&](float r) { return std::abs(r - c.settled) < 0.01f; });
        EXPECT_GT(at, static_cast<long>(second.ratios.size() * 9 / 10))
            << "now at " << scale.PixelRatio();
        // A few steps to get there, then hardly any: a try of the step above comes ever rarer.
        EXPECT_LE(first.changes, 8);
        EXPECT_LE(second.changes, 2);
    }
}

TEST(RenderScaleTest, AFarTooSlowStartGetsCloseInOneStep) {
    RenderScale scale;
    scale.StartAdaptive(3.0f, RenderScaleSettings{});
    int frames = 0;
    while (!scale.AddFrame(60.0)) ++frames;
    // 2 * sqrt(17.4 / 60) = 1.08: the first step under it.
    EXPECT_FLOAT_EQ(scale.PixelRatio(), 2.0f * 0.85f * 0.85f * 0.85f * 0.85f);
    EXPECT_LT(frames, 60);
}

TEST(RenderScaleTest, LongFramesAndAFixedScaleNeverMoveIt) {
    RenderScale adaptive;
    adaptive.StartAdaptive(3.0f, RenderScaleSettings{});
    RenderScale fixed;
    fixed.StartFixed(3.0f, 0.5f);
    for (int i = 0; i < 1000; ++i) {
        // A level being built, the tab coming back: no measure of the drawing.
        EXPECT_FALSE(adaptive.AddFrame(400.0));
        EXPECT_FALSE(fixed.AddFrame(i % 2 ? 60.0 : 16.0));
    }
    EXPECT_FLOAT_EQ(adaptive.PixelRatio(), 2.0f);
    EXPECT_FLOAT_EQ(fixed.PixelRatio(), 1.5f);
    EXPECT_FALSE(fixed.Adaptive());
}

}  // namespace
}  // namespace platform
