// SPDX-License-Identifier: MIT
// The dearest frames of a headless run, each with what happened in it and the time the thread really ran.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What one frame did besides ordinary play, counted by the run around it.
struct FrameNotes {
    int levelsBuilt = 0;     // a level laid out afresh (first frame, replay)
    int levelsSwapped = 0;   // the next level became the current one
    int levelsWon = 0;
    int deaths = 0;
    int prefsWrites = 0;     // saves written to the preferences file
    int analyticsLines = 0;  // lines appended to the analytics file
    int borrowed = 0;        // objects borrowed from the pool (rows built, paths, arrows, hazards)
    int copiesMade = 0;      // new pool copies (an entry grew)
    std::uint64_t allocations = 0;

    // "level swap, 1 prefs write, 340 borrowed", or "play" for a frame with nothing of note.
    std::string Describe() const;
};

// One measured frame.
struct FrameRecord {
    std::int64_t frame = 0;
    double seconds = 0.0;  // the run's real time at the frame
    double ms = 0.0;       // wall time of the frame
    double cpuMs = 0.0;    // time this thread ran in it (below `ms` when the machine ran something else)
    long preempted = 0;    // times the thread was made to give up its core during the frame
    long waited = 0;       // times the thread gave up its core to wait (a disk write, a lock)
    FrameNotes notes;
};

// The thread's own run time and its involuntary switches so far; zeros where the system
// cannot tell.
struct ThreadClock {
    double cpuMs = 0.0;
    long preempted = 0;
    long waited = 0;
    static ThreadClock Now();
};

// Keeps the `keep` dearest frames by wall time and by the thread's own time, dearest first:
// a frame long on the wall but short on the thread was the machine's, not the game's.
class WorstFrames {
public:
    explicit WorstFrames(std::size_t keep);
    void Add(const FrameRecord& record);
    const std::vector<FrameRecord>& ByWallTime() const { return _byWall; }
    const std::vector<FrameRecord>& ByCpuTime() const { return _byCpu; }

private:
    std::size_t _keep;
    std::vector<FrameRecord> _byWall;
    std::vector<FrameRecord> _byCpu;
};

}  // namespace app
