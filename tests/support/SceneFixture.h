// SPDX-License-Identifier: MIT
// Scenario-test fixture: a small scene run headless with a fixed frame step.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace testing_support {

// Build a scene in the test body, then Step()/Simulate() it; Press()/Release() inject
// the pointer for the next frame; Record() collects what happened, in order.
class SceneFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    platform::HeadlessRunner runner{scene};
    std::vector<std::string> events;

    engine::Time& time() { return scene.GetTime(); }
    void Begin() { scene.Begin(); }
    void Step(int frames = 1) { runner.Step(frames); }
    void Simulate(float seconds) { runner.Simulate(seconds); }
    void Press() { scene.GetInput().Press(); }
    void Release() { scene.GetInput().Release(); }
    void Record(std::string what) { events.push_back(std::move(what)); }
    // A callback that records `what` when called.
    auto Recorder(std::string what) {
        return [this, what](auto&&...) { events.push_back(what); };
    }
};

}  // namespace testing_support
