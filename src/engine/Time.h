// SPDX-License-Identifier: MIT
// The scene's clocks: scaled and unscaled frame steps, time scale and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

// Frame and fixed-step clocks of one scene, advanced by the frame loop.
// Note: a time scale set during a frame applies from the next frame; the fixed step
// applies from the next fixed step.
class Time {
public:
    // Scaled step of this frame; inside a fixed tick it is the fixed step.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    // Real time since the last frame, capped at the maximum step.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since the scene began; inside a fixed tick, the fixed clock.
    double TimeSinceStart() const { return _inFixedStep ? _fixedTime : _time; }
    // Real seconds since the scene began (sum of capped real steps).
    double UnscaledTime() const { return _unscaledTime; }
    // Scaled time at which the last fixed step ran.
    double FixedTime() const { return _fixedTime; }

    // Multiplier from real to scaled time; 0 freezes scaled time. Negative values become 0.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _pendingTimeScale = scale < 0.0f ? 0.0f : scale; }

    // Length of one physics step in scaled seconds; 0 or less runs no step.
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }

    // Longest real step a frame may take; longer gaps are cut to this.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float step) { _maximumDeltaTime = step > 0.0f ? step : _maximumDeltaTime; }

    // Frame rate the platform aims for; -1 means as fast as the platform goes.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Frames begun since the scene started (the first frame is 1).
    std::int64_t FrameCount() const { return _frameCount; }
    // True while fixed ticks and the physics step run.
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Scene;
    void BeginFrame(float realStep);

    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    float _timeScale = 1.0f;
    float _pendingTimeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int _targetFrameRate = -1;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
