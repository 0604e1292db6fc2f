// SPDX-License-Identifier: MIT
// Headless scene with a tween system and a few plain values and objects to animate.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/tween/Tweens.h"
#include "support/SceneFixture.h"

namespace tween_tests {

// One frame is 1/60 s; a tween made before a frame moves by that frame's step.
class TweenFixture : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    float value = 0.0f;
    glm::vec4 colour{0.0f};

    static constexpr float Frame = 1.0f / 60.0f;

    engine::Tween ValueTo(float end, float duration) {
        return tweens.Float([this] { return value; }, [this](float v) { value = v; }, end,
                            duration);
    }
    engine::Transform& NewTransform(const char* name = "thing") {
        return scene.CreateObject(name).GetTransform();
    }
    // Runs whole frames covering `seconds` (rounded to the nearest frame).
    void Frames(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }
};

}  // namespace tween_tests
