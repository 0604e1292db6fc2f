// SPDX-License-Identifier: MIT
// A scene with a UI system and a full-screen canvas, and helpers to place widgets.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace ui_tests {

class UiFixture : public testing_support::SceneFixture {
protected:
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

    UiFixture() { time().SetFixedDeltaTime(0.0f); }

    // An object with a rectangle of `size` whose centre sits `offset` from the centre of
    // its parent (the canvas if none).
    engine::SceneObject& Widget(const std::string& name, glm::vec2 offset, glm::vec2 size,
                                engine::SceneObject* parent = nullptr) {
        auto& o = scene.CreateObject(name, parent ? parent : &canvasObject);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(offset);
        return o;
    }

    // Pointer presses and releases at canvas points, one frame each.
    void PressAt(glm::vec2 canvasPoint) {
        scene.GetInput().MoveTo(canvas.CanvasToScreen(canvasPoint));
        Press();
        Step();
    }
    void ReleaseAt(glm::vec2 canvasPoint) {
        scene.GetInput().MoveTo(canvas.CanvasToScreen(canvasPoint));
        Release();
        Step();
    }
    void ClickAt(glm::vec2 canvasPoint) {
        PressAt(canvasPoint);
        ReleaseAt(canvasPoint);
    }
};

// Canvas units of the centre of the canvas at the default screen (1080 × 1920).
inline constexpr glm::vec2 Centre{540.0f, 960.0f};

}  // namespace ui_tests
