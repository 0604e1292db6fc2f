// SPDX-License-Identifier: MIT
// How many pixels the game draws for each point of the window.
#include "platform/sdl/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A frame longer than this measures something else than the drawing.
constexpr double LongestMeasuredFrameMs = 250.0;

}  // namespace

void RenderScale::StartAdaptive(float displayRatio, const RenderScaleSettings& settings) {
    _settings = settings;
    _adaptive = true;
    const float display = displayRatio > 0.0f ? displayRatio : 1.0f;
    const float top = std::min(display, settings.maxPixelRatio);
    const float bottom = std::min(settings.minPixelRatio, top);
    const float step = std::clamp(settings.step, 0.5f, 0.95f);
    _ratios.clear();
    // A step closer to the floor than half a step is the floor.
    for (float r = top; r > bottom * (1.0f + (1.0f - step) / 2.0f); r *= step) _ratios.push_back(r);
    _ratios.push_back(bottom);
    _holdAbove.assign(_ratios.size(), settings.holdSeconds);
    _level = 0;
    _frames.clear();
    _settling = settings.settleFrames;
    _fastSeconds = 0.0;
    _trying = false;
    _changes = 0;
}

void RenderScale::StartFixed(float displayRatio, float share) {
    _adaptive = false;
    const float display = displayRatio > 0.0f ? displayRatio : 1.0f;
    _ratios.assign(1, display * std::clamp(share, 0.05f, 1.0f));
    _level = 0;
    _changes = 0;
}

double RenderScale::Median() {
    const auto middle = _frames.begin() + static_cast<std::ptrdiff_t>(_frames.size() / 2);
    std::nth_element(_frames.begin(), middle, _frames.end());
    return *middle;
}

void RenderScale::Move(std::size_t level) {
    _level = level;
    _frames.clear();
    _settling = _settings.settleFrames;
    _fastSeconds = 0.0;
    ++_changes;
}

bool RenderScale::AddFrame(double frameMs) {
    if (!_adaptive || _ratios.size() < 2 || !(frameMs > 0.0) || frameMs > LongestMeasuredFrameMs)
        return false;
    if (_settling > 0) {
        --_settling;
        return false;
    }
    _frames.push_back(frameMs);
    if (static_cast<int>(_frames.size()) < std::max(1, _settings.windowFrames)) return false;
    double seconds = 0.0;
    for (const double ms : _frames) seconds += ms / 1000.0;
    const double median = Median();
    _frames.clear();
    const bool tried = _trying;
    _trying = false;

    if (median > _settings.slowFrameMs) {
        const std::size_t last = _ratios.size() - 1;
        if (_level == last) return false;
        // Pixels cost in proportion to their number: the step whose area brings the median
        // under the fast time, at least the next one (the rest of a frame's cost makes it
        // an estimate from above, which the next window corrects).
        const double wanted = _ratios[_level] * std::sqrt(_settings.fastFrameMs / median);
        std::size_t level = _level + 1;
        while (level < last && _ratios[level] > wanted) ++level;
        // Coming back down to a step: the next try of the one above waits twice as long.
        // A try that failed at once says so most plainly, and doubles it again.
        double& hold = _holdAbove[level];
        hold = std::min(hold * (tried ? 4.0 : 2.0), _settings.maxHoldSeconds);
        Move(level);
        return true;
    }
    if (median <= _settings.fastFrameMs && _level > 0) {
        _fastSeconds += seconds;
        if (_fastSeconds >= _holdAbove[_level]) {
            Move(_level - 1);
            _trying = true;
            return true;
        }
        return false;
    }
    _fastSeconds = 0.0;
    return false;
}

}  // namespace platform
