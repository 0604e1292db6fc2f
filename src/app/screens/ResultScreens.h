// SPDX-License-Identifier: MIT
// The screens at the end of a run: level complete, game over, and the menu overlay.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class GameManager;
class LevelLoseView;
class ScoreManager;
}  // namespace game

namespace app {

// What BuildLevelCompleteScreen made.
struct LevelCompleteScreen {
    // "LevelUpPopup", hidden until the game shows it.
    engine::SceneObject* popup = nullptr;
    // "NextLevelButton": starts the next level and closes the screen.
    game::AnimatingButton* nextLevelButton = nullptr;
    // "LevelScoreValue", "LevelBestValue" and "LevelNewBestMark" (filled by the score
    // readout).
    engine::Text* scoreText = nullptr;
    engine::Text* bestText = nullptr;
    engine::SceneObject* newBestMark = nullptr;
};

// Builds the level-complete screen, hidden, and gives it to the game (_levelUpPopup).
// Note: shown while the game stands still (time scale 0); nothing on it needs game time.
LevelCompleteScreen BuildLevelCompleteScreen(engine::Scene& scene, engine::SceneObject& canvas,
                                             game::GameManager& gameManager, const ScreenSettings& settings = {});

// What BuildGameOverScreen made.
struct GameOverScreen {
    // "GameOverScreen": stays active and carries the view, so that every game over, also
    // one that shows the tutorial, counts toward the best score.
    engine::SceneObject* root = nullptr;
    // "GameOverPopup", hidden until the game shows it.
    engine::SceneObject* popup = nullptr;
    game::LevelLoseView* view = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* bestText = nullptr;
    // "ReplayButton": replays the level and closes the screen.
    game::AnimatingButton* replayButton = nullptr;
    // "NewBestMark", shown when the run beat the best (by the score readout).
    engine::SceneObject* newBestMark = nullptr;
};

// Builds the game-over screen, hidden, and gives it to the game (_gameOverPopup).
GameOverScreen BuildGameOverScreen(engine::Scene& scene, engine::SceneObject& canvas, game::GameManager& gameManager,
                                   game::ScoreManager& scoreManager, const ScreenSettings& settings = {});

// What BuildMenuOverlay made.
struct MenuOverlay {
    // "MenuPopup": a clear layer over the whole screen, hidden until the game over shows it;
    // controls may be put below it.
    engine::SceneObject* root = nullptr;
    // The root's button and image, which the game switches off while the game-over screen
    // below is in use.
    engine::Button* rootButton = nullptr;
    engine::Image* rootImage = nullptr;
};

// Builds the menu overlay, hidden, and gives it to the game (_menuPopup). The control that
// closes the game-over screen closes the overlay too and turns its root's button and
// image back on.
// Note: build it after the game-over screen, so that it lies on top of it.
MenuOverlay BuildMenuOverlay(engine::Scene& scene, engine::SceneObject& canvas, game::GameManager& gameManager,
                             engine::Button& closedBy);

}  // namespace app
