// SPDX-License-Identifier: MIT
// The run's dearest frames: kept by wall time and by the thread's own time, each with what happened in it.
#include "app/WorstFrames.h"

#include <gtest/gtest.h>

namespace {

using app::FrameNotes;
using app::FrameRecord;
using app::WorstFrames;

FrameRecord Frame(std::int64_t n, double ms, double cpuMs) {
    FrameRecord r;
    r.frame = n;
    r.ms = ms;
    r.cpuMs = cpuMs;
    return r;
}

TEST(WorstFrames, KeepsTheDearestByWallAndByThreadTimeDearestFirst) {
    WorstFrames worst(3);
    // Frame 2 was long on the wall only (the machine ran something else); frame 5 was the game's own.
    const double costs[][2] = {{1.0, 1.0}, {9.0, 0.5}, {2.0, 2.0}, {0.5, 0.4}, {6.0, 6.0}, {3.0, 3.0}, {2.5, 0.1}};
    for (std::size_t i = 0; i < std::size(costs); ++i)
        worst.Add(Frame(static_cast<std::int64_t>(i + 1), costs[i][0], costs[i][1]));
    auto numbers = [](const std::vector<FrameRecord>& frames) {
        std::vector<std::int64_t> n;
        for (const FrameRecord& r : frames) n.push_back(r.frame);
        return n;
    };
    EXPECT_EQ(numbers(worst.ByWallTime()), (std::vector<std::int64_t>{2, 5, 6}));
    EXPECT_EQ(numbers(worst.ByCpuTime()), (std::vector<std::int64_t>{5, 6, 3}));
}

TEST(WorstFrames, SaysWhatHappenedInAFrame) {
    FrameNotes swap;
    swap.levelsSwapped = 1;
    swap.analyticsLines = 2;
    swap.borrowed = 1732;
    FrameNotes win;
    win.levelsWon = 1;
    win.prefsWrites = 1;
    win.copiesMade = 4;
    win.allocations = 1;
    const std::pair<FrameNotes, const char*> cases[] = {
        {FrameNotes{}, "play"},
        {swap, "level swap, 2 analytics lines, 1732 borrowed"},
        {win, "level won, 1 prefs write, 4 pool copies made, 1 allocation"},
    };
    for (const auto& [notes, text] : cases) EXPECT_EQ(notes.Describe(), text);
}

}  // namespace
