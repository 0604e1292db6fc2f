// SPDX-License-Identifier: MIT
// The frame-rate panel and the control that shows and hides it.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class FPSEnable;
class FpsCounter;
}  // namespace game

namespace app {

// What BuildFpsPanel made.
struct FpsPanel {
    // "FpsPanel" in the top-left corner, hidden until the button shows it.
    engine::SceneObject* panel = nullptr;
    engine::Text* text = nullptr;
    game::FpsCounter* counter = nullptr;
    // "FpsButton" in the bottom-left corner of buttonParent; flips the panel.
    game::AnimatingButton* button = nullptr;
    game::FPSEnable* enable = nullptr;
};

// Builds the panel on the canvas and its switch under buttonParent (the menu overlay's
// root, say, or the canvas itself for a switch that is always there).
// Note: build it last, so that the panel lies on top of every screen.
FpsPanel BuildFpsPanel(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& buttonParent,
                       const ScreenSettings& settings = {});

}  // namespace app
