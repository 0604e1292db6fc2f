// SPDX-License-Identifier: MIT
// The in-play HUD: level bar with the current and next level numbers, and the live score.
#pragma once

#include <vector>

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class FeverManager;
class GameManager;
class LevelGenerator;
class LevelManager;
class PopupManager;
class ProgressPanel;
class ProgressPanelController;
class ScoreManager;
}  // namespace game

namespace app {

class ScorePopups;

// The game components the HUD listens to and is shown by.
struct HudRefs {
    game::LevelGenerator* levelGenerator = nullptr;
    game::ScoreManager* scoreManager = nullptr;
    game::GameManager* gameManager = nullptr;
    game::LevelManager* levelManager = nullptr;
    // Shows the HUD when play starts; its _progressPanel is set to the HUD's root.
    game::PopupManager* popupManager = nullptr;
    // With it, the score's gains rise from it and fever's mark shows beside it (optional).
    game::FeverManager* feverManager = nullptr;
};

// What BuildHud made.
struct Hud {
    // "Hud": hidden until the start button; carries the view and its controller.
    engine::SceneObject* root = nullptr;
    // An empty place under the score, for the fever gauge (it shows and hides with the HUD
    // if the gauge is put below it).
    engine::SceneObject* feverSlot = nullptr;
    game::ProgressPanel* view = nullptr;
    game::ProgressPanelController* controller = nullptr;
    engine::Slider* levelBar = nullptr;
    engine::Slider* bestProgressBar = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* currentLevelBox = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* nextLevelText = nullptr;
    engine::Text* scoreText = nullptr;
    // The gains rising from the score and fever's mark (with a fever manager only).
    ScorePopups* scorePopups = nullptr;
    // "PauseButton" in the top-right corner: for mouse and touch players; it keeps its
    // presses from the ball, and the keys do not stop on it (Escape pauses).
    game::AnimatingButton* pauseButton = nullptr;
    // The widgets of the band the HUD lays over the top of the picture.
    std::vector<engine::SceneObject*> band;
};

// Builds the HUD at the top of the canvas, hidden, and wires its view and controller.
// Note: build it first among the screens, so that every screen draws over it.
Hud BuildHud(engine::Scene& scene, engine::SceneObject& canvas, const HudRefs& refs,
             const ScreenSettings& settings = {});

}  // namespace app
