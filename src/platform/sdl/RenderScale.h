// SPDX-License-Identifier: MIT
// How many pixels the game draws for each point of the window: the drawing buffer's pixel
// ratio, capped, and lowered or raised by the frame times so that play holds its frame rate.
#pragma once

#include <vector>

namespace platform {

// The values the choice is made with.
struct RenderScaleSettings {
    // Pixels per window point at most, whatever the display has (a phone's 3 costs nine
    // times the pixels of 1 for a picture few can tell from 2).
    float maxPixelRatio = 2.0f;
    // Pixels per window point at least, however slow the frames.
    float minPixelRatio = 0.75f;
    // Each step down keeps this share of the ratio (0.85: about 72 % of the pixels).
    float step = 0.85f;
    // Frames whose median decides a step; a step starts a new count after `settleFrames`
    // (the resized buffer's first frames cost more).
    int windowFrames = 30;
    int settleFrames = 10;
    // A median frame slower than this steps down (about 55 a second)...
    double slowFrameMs = 18.2;
    // ...and one this fast, held for `holdSeconds` at a step, tries the step above. A
    // try that turns out slow steps back, and the next try there waits twice as long
    // (at most `maxHoldSeconds`), so the picture never keeps changing back and forth.
    double fastFrameMs = 17.4;
    double holdSeconds = 4.0;
    double maxHoldSeconds = 64.0;
};

// Chooses the pixel ratio from the display's and the frames' times. Three ways:
// - adaptive (the default): from min(display, maxPixelRatio) down in steps to
//   minPixelRatio, moved by the medians of the frame times;
// - fixed: a share of the display's ratio, never moved (the --render-scale override);
// Frames longer than a quarter of a second (a level being built, the tab coming back)
// are no measure of the drawing and are left out.
class RenderScale {
public:
    // Adaptive, for a display of `displayRatio` pixels per point.
    void StartAdaptive(float displayRatio, const RenderScaleSettings& settings);
    // Fixed at `share` (0 to 1) of the display's ratio.
    void StartFixed(float displayRatio, float share);

    // One frame's time from the start of the last (ms). True when PixelRatio() changed.
    bool AddFrame(double frameMs);

    float PixelRatio() const { return _ratios[_level]; }
    bool Adaptive() const { return _adaptive; }
    // The step in use, 0 the highest, and the number of steps.
    int Level() const { return static_cast<int>(_level); }
    int Levels() const { return static_cast<int>(_ratios.size()); }
    // Changes of the ratio so far.
    int Changes() const { return _changes; }

private:
    void Move(std::size_t level);
    double Median();

    RenderScaleSettings _settings;
    std::vector<float> _ratios{1.0f};
    std::size_t _level = 0;
    bool _adaptive = false;
    std::vector<double> _frames;
    int _settling = 0;
    // Seconds of frames held fast at this step, and what a try of the step above needs.
    double _fastSeconds = 0.0;
    std::vector<double> _holdAbove;
    // The step being tried (its first window decides whether it stays).
    bool _trying = false;
    int _changes = 0;
};

}  // namespace platform
