// SPDX-License-Identifier: MIT
// Frame-time statistics of a windowed run: frames per second, median and 99th percentile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Summary of the frames recorded so far; all times in milliseconds.
struct FrameSummary {
    std::int64_t frames = 0;
    double seconds = 0.0;
    double fps = 0.0;
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    // The same for the time spent working (events, game, drawing, swap), without the cap's sleep.
    double workP50Ms = 0.0;
    double workP99Ms = 0.0;
};

// Collects frame times into fixed histograms, so a run of any length records without
// allocating. Percentiles are exact to the bin width (0.01 ms); longer frames than the
// last bin are counted in it and reported through the maximum.
class FrameStats {
public:
    FrameStats();

    // One frame: the time since the previous frame began, and the part of it spent working.
    void Add(double frameMs, double workMs);
    void Reset();
    FrameSummary Summary() const;
    // The summary as one JSON object: {"frames":..,"fps":..,"p50_ms":..,"p99_ms":..,...}.
    std::string Json() const;

    // Bin width and number of bins of the histograms.
    static constexpr double BinMs = 0.01;
    static constexpr int Bins = 50000;

private:
    static int BinOf(double ms);
    static double Percentile(const std::vector<std::uint32_t>& bins, std::int64_t count, double q);

    std::vector<std::uint32_t> _frameBins;
    std::vector<std::uint32_t> _workBins;
    std::int64_t _count = 0;
    double _totalMs = 0.0;
    double _maxMs = 0.0;
};

}  // namespace platform
