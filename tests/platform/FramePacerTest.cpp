// SPDX-License-Identifier: MIT
// Frame pacing: our own cap holds the target on average; vsync is trusted only if it waits.
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

namespace {

using platform::FramePacer;

// Runs frames that take `work` seconds (plus `oversleep` after every sleep), sleeping as
// the pacer says, and returns the average frame interval after a warm-up.
double AverageInterval(FramePacer& pacer, int frames, double work, double oversleep, int target) {
    double now = 0.0, lastSwap = 0.0, firstMeasured = 0.0;
    int measured = 0;
    for (int i = 0; i < frames; ++i) {
        now += work;
        const double sleep = pacer.AfterFrame(now, now - lastSwap, target);
        lastSwap = now;
        now += sleep > 0.0 ? sleep + oversleep : 0.0;
        if (i == 50) firstMeasured = now;
        if (i > 50) ++measured;
    }
    return (now - firstMeasured) / measured;
}

struct CapCase {
    double work;
    double oversleep;
    int target;
    double expected;
};

class Cap : public ::testing::TestWithParam<CapCase> {};

TEST_P(Cap, HoldsTheTargetOnAverage) {
    FramePacer pacer;
    pacer.Configure(false, true, 0.0);
    const CapCase c = GetParam();
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Capped);
    EXPECT_NEAR(AverageInterval(pacer, 600, c.work, c.oversleep, c.target), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Frames, Cap,
                         ::testing::Values(CapCase{0.002, 0.0, 60, 1.0 / 60.0},
                                           // Oversleeping is paid back by the next frame.
                                           CapCase{0.002, 0.0015, 60, 1.0 / 60.0},
                                           CapCase{0.010, 0.0, 30, 1.0 / 30.0},
                                           // Slower than the target: never sleeps.
                                           CapCase{0.025, 0.0, 60, 0.025},
                                           // No target: as fast as the work goes.
                                           CapCase{0.002, 0.0, -1, 0.002}));

TEST(FramePacer, ALongStallStartsANewGridInsteadOfRacing) {
    FramePacer pacer;
    pacer.Configure(false, true, 0.0);
    double now = 0.0;
    for (int i = 0; i < 10; ++i) {
        now += 0.001;
        now += pacer.AfterFrame(now, 1.0 / 60.0, 60);
    }
    // A frame that takes half a second, then quick frames: each must still sleep.
    now += 0.5;
    pacer.AfterFrame(now, 0.5, 60);
    now += 0.001;
    EXPECT_GT(pacer.AfterFrame(now, 0.001, 60), 0.01);
}

TEST(FramePacer, OffMeansNeitherVsyncNorCap) {
    FramePacer pacer;
    pacer.Configure(true, false, 60.0);
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Unlimited);
    EXPECT_NEAR(AverageInterval(pacer, 200, 0.002, 0.0, 60), 0.002, 1e-9);
}

struct ProbeCase {
    double swapInterval;
    double refreshHz;
    FramePacer::Mode expected;
};

class VsyncProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(VsyncProbe, DecidesFromHowLongSwapsTake) {
    FramePacer pacer;
    pacer.Configure(true, true, GetParam().refreshHz);
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Probing);
    double now = 0.0;
    for (int i = 0; i < FramePacer::WarmUpFrames + FramePacer::ProbeFrames; ++i) {
        now += GetParam().swapInterval;
        EXPECT_EQ(pacer.AfterFrame(now, GetParam().swapInterval, 60), 0.0);
    }
    EXPECT_EQ(pacer.GetMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Displays, VsyncProbe,
                         ::testing::Values(ProbeCase{1.0 / 60.0, 60.0, FramePacer::Mode::Vsync},
                                           ProbeCase{1.0 / 144.0, 144.0, FramePacer::Mode::Vsync},
                                           // A virtual server accepts vsync and never waits.
                                           ProbeCase{0.003, 60.0, FramePacer::Mode::Capped},
                                           ProbeCase{0.003, 0.0, FramePacer::Mode::Capped},
                                           ProbeCase{1.0 / 60.0, 0.0, FramePacer::Mode::Vsync}));

}  // namespace
