// SPDX-License-Identifier: MIT
// The round fever gauge under the score, with its warning sign.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class CircularProgressBarController;
class FeverManager;
class WarningIconController;
}  // namespace game

namespace app {

// What BuildFeverGauge made.
struct FeverGauge {
    // "FeverGauge": hidden until play starts; carries the gauge's controller.
    engine::SceneObject* root = nullptr;
    game::CircularProgressBarController* progress = nullptr;
    game::WarningIconController* warning = nullptr;
    // "FeverFill" (the radial fill, empty at first) over "FeverRing" (its background).
    engine::Image* fill = nullptr;
    engine::Image* ring = nullptr;
    // "FeverWarning": the sign that blinks as fever mode runs out.
    engine::Text* warningSign = nullptr;
};

// Builds the round fever gauge (radial fill over its background) and the warning sign in
// `slot` (the HUD's feverSlot) and gives them to the fever manager
// (_circularProgressBarController, _warningIconController).
// Note: the root starts hidden; the start button shows it when it is the start screen's
// _feverProgressPanel. The gauge makes its drain when first shown, so it must be shown
// before the first fever can start.
FeverGauge BuildFeverGauge(engine::Scene& scene, engine::SceneObject& slot,
                           game::FeverManager& fever, const ScreenSettings& settings = {});

}  // namespace app
