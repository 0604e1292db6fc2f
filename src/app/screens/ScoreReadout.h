// SPDX-License-Identifier: MIT
// The scores players look for: best and level on the start screen, score and best at the
// end of a level and of a run, and the new-best mark.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class GameManager;
class LevelLoseView;
class LevelManager;
class ScoreManager;
}  // namespace game

namespace app {

// Fills the score texts of the screens when they come up:
//  - the start screen: the best score ever and the level the player is on;
//  - level complete: the run's score and the best, with "NEW BEST" when the run is above
//    the best kept so far (the best itself is stored at the end of the run);
//  - game over: "NEW BEST" when the run beat the best; the tutorial shown instead on the
//    first levels gets the run's score too.
// The HUD's own score hides while a screen shows the score itself, so that no second
// number (reset already for the next attempt) stands above it.
class ScoreReadout : public engine::Component {
public:
    // References, set by the scene.
    game::GameManager* _gameManager = nullptr;
    game::ScoreManager* _scoreManager = nullptr;
    game::LevelLoseView* _bestKeeper = nullptr;
    game::LevelManager* _levelManager = nullptr;
    // Start screen.
    engine::Text* _startBest = nullptr;
    engine::Text* _startLevel = nullptr;
    // Level complete.
    engine::Text* _levelScore = nullptr;
    engine::Text* _levelBest = nullptr;
    engine::SceneObject* _levelNewBest = nullptr;
    // Game over, and the tutorial shown in its place.
    engine::SceneObject* _gameOverNewBest = nullptr;
    engine::Text* _tutorialScore = nullptr;
    // The HUD's score, and the screens that show the score themselves.
    engine::Text* _hudScore = nullptr;
    std::vector<engine::SceneObject*> _scorePanels;
    // Captions put before the numbers.
    std::string _bestCaption = "BEST";
    std::string _levelCaption = "LEVEL";
    std::string _scoreCaption = "SCORE";

    void Start() override;
    void Tick() override;
    void OnDestroy() override;

private:
    void OnLevelUp();
    void OnGameOver();

    int _shownBest = -1;
    int _shownLevel = -1;
    engine::Connection _levelUpConnection = 0;
    engine::Connection _gameOverConnection = 0;
};

}  // namespace app
