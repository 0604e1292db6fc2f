// SPDX-License-Identifier: MIT
// Decides how long to sleep after each frame so the game holds its target frame rate.
#pragma once

#include <array>

namespace platform {

// Keeps the frame rate at the scene's target where vsync does not already do it.
// With vsync asked for, the first frames tell whether swapping really waits for the
// display (a virtual X server accepts the request and never waits); if it does not,
// our own cap takes over. Sleeping aims at a fixed grid of deadlines, so oversleeping
// one frame is paid back by the next and the average stays on target.
// Note: all times are seconds on one monotonic clock; the pacer itself never sleeps.
class FramePacer {
public:
    enum class Mode {
        // Neither vsync nor a cap: as fast as the machine goes.
        Unlimited,
        // Vsync on, still being checked.
        Probing,
        // Vsync shown to wait for the display; no cap of ours.
        Vsync,
        // Our own cap at the target frame rate.
        Capped,
    };

    // vsyncOn: the swap interval was accepted; capAllowed: false for `--vsync off`.
    // refreshHz: the display's refresh rate, or 0 if unknown.
    void Configure(bool vsyncOn, bool capAllowed, double refreshHz);
    // After a frame's swap: `now`, the time since the previous frame's swap and the
    // scene's target frame rate (-1 or 0: none). Returns how long to sleep before the
    // next frame begins.
    double AfterFrame(double now, double frameInterval, int targetFps);
    Mode GetMode() const { return _mode; }

    // Frames measured before deciding whether vsync waits, after some warm-up frames.
    static constexpr int WarmUpFrames = 10;
    static constexpr int ProbeFrames = 30;

private:
    void FinishProbe();

    Mode _mode = Mode::Capped;
    double _refreshHz = 0.0;
    double _deadline = -1.0;
    int _probeSeen = 0;
    std::array<double, ProbeFrames> _probe{};
};

}  // namespace platform
