// SPDX-License-Identifier: MIT
// The start screen: the game's title, the start button and the haptics switch.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Text;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class AnimTutorialController;
class AnimatingButton;
class AnimatingToggle;
class PopupManager;
class VibrationManager;
}  // namespace game

namespace app {

// The managers the start screen belongs to; the builder fills their screen references.
struct StartScreenRefs {
    // Gets _intro, _mainMenu, _startButton and _animTutorialController.
    game::PopupManager* popupManager = nullptr;
    // Gets _vibrationToggleButton.
    game::VibrationManager* vibrationManager = nullptr;
    game::AnimTutorialController* animTutorialController = nullptr;
};

// What BuildStartScreen made.
struct StartScreen {
    engine::SceneObject* root = nullptr;
    // The title part and the menu part; the start button hides both.
    engine::SceneObject* intro = nullptr;
    engine::SceneObject* mainMenu = nullptr;
    // "LevelText" and "BestScoreText" under the tagline (filled by the score readout).
    engine::Text* levelText = nullptr;
    engine::Text* bestText = nullptr;
    // "StartButton" and "VibrationToggle".
    game::AnimatingButton* startButton = nullptr;
    game::AnimatingToggle* vibrationToggle = nullptr;
    // "SettingsButton" in the bottom-left corner: opens the settings panel.
    game::AnimatingButton* settingsButton = nullptr;
    // "Title" and "TaglineBand", the tagline on its band (ScreenLayout places them for the
    // screen's shape).
    engine::SceneObject* title = nullptr;
    engine::SceneObject* tagline = nullptr;
};

// Builds the start screen, shown at launch: title and tagline at the top, the start button
// above the resting ball (ScreenLayout places it) and the haptics switch in the
// bottom-right corner.
StartScreen BuildStartScreen(engine::Scene& scene, engine::SceneObject& canvas, const StartScreenRefs& refs,
                             const ScreenSettings& settings = {});

}  // namespace app
