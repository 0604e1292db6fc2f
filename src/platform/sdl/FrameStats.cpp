// SPDX-License-Identifier: MIT
// Frame-time statistics of a windowed run: frames per second, median and 99th percentile.
#include "platform/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace platform {

// Counts each frame's total and working time in two histograms of equal shape, and derives the
// summary from them on demand. Add does constant work per frame; the cost of walking the bins
// falls on Summary, which Json calls before formatting. Both histograms share one frame count, so
// they must be filled and reset together.
FrameStats::FrameStats() : _frameBins(Bins, 0), _workBins(Bins, 0) {}

int FrameStats::BinOf(double ms) {
    // Written as a negation so that NaN lands in bin 0 along with zero and negative times.
    if (!(ms > 0.0)) return 0;
    const double bin = std::floor(ms / BinMs);
    // Compared as a double before the cast, since converting a huge value to int would be
    // undefined.
    return bin >= Bins - 1 ? Bins - 1 : static_cast<int>(bin);
}

void FrameStats::Add(double frameMs, double workMs) {
    ++_frameBins[static_cast<std::size_t>(BinOf(frameMs))];
    ++_workBins[static_cast<std::size_t>(BinOf(workMs))];
    ++_count;
    _totalMs += frameMs > 0.0 ? frameMs : 0.0;
    _maxMs = std::max(_maxMs, frameMs);
}

void FrameStats::Reset() {
    std::fill(_frameBins.begin(), _frameBins.end(), 0u);
    std::fill(_workBins.begin(), _workBins.end(), 0u);
    _count = 0;
    _totalMs = 0.0;
    _maxMs = 0.0;
}

double FrameStats::Percentile(const std::vector<std::uint32_t>& bins, std::int64_t count, double q) {
    if (count == 0) return 0.0;
    // The smallest bin by which at least q of the frames have been counted (nearest rank).
    const auto rank = static_cast<std::int64_t>(std::ceil(q * static_cast<double>(count)));
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < bins.size(); ++i) {
        seen += bins[i];
        // The rank is at least 1, so q = 0 finds the first filled bin instead of stopping at an
        // empty bin 0. The middle of the bin is returned: for 150 frames and q = 0.99 the rank is
        // 149, and if bin 1667 reaches it the answer is 16.675 ms.
        if (seen >= std::max<std::int64_t>(rank, 1)) return (static_cast<double>(i) + 0.5) * BinMs;
    }
    return (static_cast<double>(bins.size()) - 0.5) * BinMs;
}

FrameSummary FrameStats::Summary() const {
    FrameSummary s;
    s.frames = _count;
    s.seconds = _totalMs / 1000.0;
    // Frames over total time, not a mean of per-frame rates: 600 frames in 10000 ms give 60.
    s.fps = _totalMs > 0.0 ? static_cast<double>(_count) * 1000.0 / _totalMs : 0.0;
    s.p50Ms = Percentile(_frameBins, _count, 0.5);
    s.p99Ms = Percentile(_frameBins, _count, 0.99);
    s.maxMs = _maxMs;
    s.workP50Ms = Percentile(_workBins, _count, 0.5);
    s.workP99Ms = Percentile(_workBins, _count, 0.99);
    return s;
}

std::string FrameStats::Json() const {
    const FrameSummary s = Summary();
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%lld,\"fps\":%.2f,\"p50_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f,"
                  "\"work_p50_ms\":%.2f,\"work_p99_ms\":%.2f}",
                  static_cast<long long>(s.frames), s.fps, s.p50Ms, s.p99Ms, s.maxMs, s.workP50Ms,
                  s.workP99Ms);
    return text;
}

}  // namespace platform
