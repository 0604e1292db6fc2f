// SPDX-License-Identifier: MIT
// The dearest frames of a headless run, each with what happened in it and the time the thread really ran.
#include "app/WorstFrames.h"

#include <algorithm>
#include <ctime>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace app {

std::string FrameNotes::Describe() const {
    std::string text;
    auto add = [&text](int count, const char* one, const char* many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += count == 1 ? std::string(one) : std::to_string(count) + " " + many;
    };
    add(levelsBuilt, "level built", "levels built");
    add(levelsSwapped, "level swap", "level swaps");
    add(levelsWon, "level won", "levels won");
    add(deaths, "death", "deaths");
    add(prefsWrites, "1 prefs write", "prefs writes");
    add(analyticsLines, "1 analytics line", "analytics lines");
    add(borrowed, "1 borrowed", "borrowed");
    add(copiesMade, "1 pool copy made", "pool copies made");
    add(static_cast<int>(std::min<std::uint64_t>(allocations, 1u << 30)), "1 allocation", "allocations");
    return text.empty() ? "play" : text;
}

ThreadClock ThreadClock::Now() {
    ThreadClock c;
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        c.cpuMs = static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
#if defined(__linux__) && defined(RUSAGE_THREAD)
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0) {
        c.preempted = usage.ru_nivcsw;
        c.waited = usage.ru_nvcsw;
    }
#endif
    return c;
}

namespace {

// Puts `record` in its place in `frames` (dearest first by `cost`), keeping at most `keep`.
template <typename Cost>
void Keep(std::vector<FrameRecord>& frames, std::size_t keep, const FrameRecord& record, Cost cost) {
    if (keep == 0) return;
    if (frames.size() == keep && cost(record) <= cost(frames.back())) return;
    const auto at = std::upper_bound(frames.begin(), frames.end(), record,
                                     [&cost](const FrameRecord& a, const FrameRecord& b) { return cost(a) > cost(b); });
    frames.insert(at, record);
    if (frames.size() > keep) frames.pop_back();
}

}  // namespace

// Room for one more than is kept, so a steady run makes no allocation here.
WorstFrames::WorstFrames(std::size_t keep) : _keep(keep) {
    _byWall.reserve(keep + 1);
    _byCpu.reserve(keep + 1);
}

void WorstFrames::Add(const FrameRecord& record) {
    Keep(_byWall, _keep, record, [](const FrameRecord& r) { return r.ms; });
    Keep(_byCpu, _keep, record, [](const FrameRecord& r) { return r.cpuMs; });
}

}  // namespace app
