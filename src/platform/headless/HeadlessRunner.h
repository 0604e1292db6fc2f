// SPDX-License-Identifier: MIT
// Runs a scene without a window: every frame takes the same fixed real step.
#pragma once

#include "engine/Scene.h"

namespace platform {

// Drives the frame loop with a fixed frame step (1/60 s unless set), so that a run with
// a seed and an input script is the same every time.
class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::Scene& scene, float frameStep = 1.0f / 60.0f)
        : _scene(scene), _frameStep(frameStep) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _scene.RunFrame(_frameStep);
    }
    // Runs whole frames until at least `seconds` of real time have passed.
    void Simulate(float seconds) {
        const double end = _scene.GetTime().UnscaledTime() + seconds - 1e-6;
        while (_scene.GetTime().UnscaledTime() < end) _scene.RunFrame(_frameStep);
    }
    float FrameStep() const { return _frameStep; }

private:
    engine::Scene& _scene;
    float _frameStep;
};

}  // namespace platform
