// SPDX-License-Identifier: MIT
// Decides how long to sleep after each frame so the game holds its target frame rate.
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform {

void FramePacer::Configure(bool vsyncOn, bool capAllowed, double refreshHz) {
    _refreshHz = refreshHz > 0.0 ? refreshHz : 0.0;
    _deadline = -1.0;
    _probeSeen = 0;
    if (!capAllowed)
        _mode = Mode::Unlimited;
    else
        _mode = vsyncOn ? Mode::Probing : Mode::Capped;
}

void FramePacer::FinishProbe() {
    std::array<double, ProbeFrames> sorted = _probe;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[ProbeFrames / 2];
    const double period = 1.0 / (_refreshHz > 0.0 ? _refreshHz : 60.0);
    // A swap that waits for the display cannot return faster than one refresh; allow for
    // a display a little faster than it reports.
    _mode = median >= 0.85 * period ? Mode::Vsync : Mode::Capped;
}

double FramePacer::AfterFrame(double now, double frameInterval, int targetFps) {
    switch (_mode) {
        case Mode::Unlimited:
        case Mode::Vsync:
            return 0.0;
        case Mode::Probing:
            if (_probeSeen >= WarmUpFrames) _probe[static_cast<std::size_t>(_probeSeen - WarmUpFrames)] = frameInterval;
            if (++_probeSeen == WarmUpFrames + ProbeFrames) FinishProbe();
            return 0.0;
        case Mode::Capped:
            break;
    }
    if (targetFps <= 0) {
        _deadline = -1.0;
        return 0.0;
    }
    const double period = 1.0 / targetFps;
    if (_deadline < 0.0) {
        _deadline = now;
        return 0.0;
    }
    // _deadline is when this frame was due to begin; the next one is due a period later.
    _deadline += period;
    // Fell behind by more than a frame (a slow frame, a drag of the window): start a new grid
    // rather than racing to catch up.
    if (now - _deadline > period) _deadline = now;
    return std::max(0.0, _deadline - now);
}

}  // namespace platform
