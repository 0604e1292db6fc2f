// SPDX-License-Identifier: MIT
// Frame-time statistics: rate, median, 99th percentile and the JSON report.
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/FrameStats.h"

namespace {

using platform::FrameStats;

// Feeds known frame times to the statistics and compares the summary and its JSON form with
// figures worked out by hand. Add takes the frame's full interval first and its working time
// second, both in milliseconds, while the summary gives its total in seconds. Percentiles are
// compared within 0.02 ms or so, the maximum almost exactly.
TEST(FrameStats, SteadyFramesGiveTheirRate) {
    FrameStats stats;
    for (int i = 0; i < 600; ++i) stats.Add(1000.0 / 60.0, 5.0);
    const auto s = stats.Summary();
    EXPECT_EQ(s.frames, 600);
    EXPECT_NEAR(s.fps, 60.0, 0.01);
    EXPECT_NEAR(s.p50Ms, 16.67, 0.02);
    EXPECT_NEAR(s.p99Ms, 16.67, 0.02);
    EXPECT_NEAR(s.workP50Ms, 5.0, 0.02);
    EXPECT_NEAR(s.seconds, 10.0, 1e-6);
}

TEST(FrameStats, SlowFramesShowInTheTailNotTheMedian) {
    FrameStats stats;
    // 98 quick frames and 2 hitches: the hitches are the top 2 %, so p99 is a hitch.
    for (int i = 0; i < 98; ++i) stats.Add(10.0, 9.0);
    stats.Add(50.0, 49.0);
    stats.Add(80.0, 79.0);
    const auto s = stats.Summary();
    EXPECT_NEAR(s.p50Ms, 10.0, 0.02);
    // In sorted order the 99th of the 100 frames is the 50 ms one; the 80 ms frame shows only in
    // the maximum.
    EXPECT_NEAR(s.p99Ms, 50.0, 0.02);
    EXPECT_NEAR(s.maxMs, 80.0, 1e-9);
    // The rate is frames over total time, not a mean of single rates: 100 frames in 1110 ms give
    // about 90.09.
    EXPECT_NEAR(s.fps, 100.0 * 1000.0 / (98 * 10.0 + 130.0), 1e-6);
}

TEST(FrameStats, FramesLongerThanTheHistogramKeepTheirMaximum) {
    FrameStats stats;
    stats.Add(2000.0, 2000.0);
    EXPECT_NEAR(stats.Summary().maxMs, 2000.0, 1e-9);
    // Bins * BinMs is where the histogram's range ends, so a 2000 ms frame must count at that end
    // and not vanish or wrap to a low bin.
    EXPECT_GE(stats.Summary().p50Ms, FrameStats::Bins * FrameStats::BinMs - 1.0);
}

TEST(FrameStats, EmptyAndResetReportZeros) {
    FrameStats stats;
    EXPECT_EQ(stats.Summary().fps, 0.0);
    stats.Add(16.0, 3.0);
    stats.Reset();
    EXPECT_EQ(stats.Summary().frames, 0);
    EXPECT_EQ(stats.Summary().p99Ms, 0.0);
}

TEST(FrameStats, JsonCarriesTheNumbers) {
    FrameStats stats;
    for (int i = 0; i < 10; ++i) stats.Add(20.0, 4.0);
    const std::string json = stats.Json();
    EXPECT_NE(json.find("\"frames\":10"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fps\":50.00"), std::string::npos) << json;
    EXPECT_NE(json.find("\"p50_ms\":20.00"), std::string::npos) << json;
    EXPECT_NE(json.find("\"work_p99_ms\":4.00"), std::string::npos) << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

}  // namespace
