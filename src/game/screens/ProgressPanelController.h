// SPDX-License-Identifier: MIT
// Feeds the HUD from the game: rows, score, level-up and game over.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace game {

class GameManager;
class LevelGenerator;
class LevelManager;
class ProgressPanel;
class ScoreManager;

// Connects the HUD's view to the game: every row moves the bar, every new score shows and
// pops, a level-up shows the new level's numbers on an empty bar, and a game over empties
// the bar and then sets the score text back to "0", one short wait after the other.
class ProgressPanelController : public engine::Component {
public:
    // References, set by the scene.
    LevelGenerator* _levelGenerator = nullptr;
    ScoreManager* _scoreManager = nullptr;
    GameManager* _gameManager = nullptr;
    LevelManager* _levelManager = nullptr;
    ProgressPanel* _progressPanel = nullptr;

    // Subscribes to the four events and shows the stored level and a score of "0".
    void Start() override;
    // Leaves the four events.
    void OnDestroy() override;

private:
    void OnScoreUpdated(int score);
    void OnProgressUpdated(float progress);
    void OnLevelUp();
    void OnGameOver();
    engine::Routine OnGameOverCo();

    // Made once and awaited by every game-over reset: 0.08 s of scaled time.
    engine::WaitForSeconds _delay{0.08f};
    engine::Connection _levelUpConnection = 0;
    engine::Connection _gameOverConnection = 0;
    engine::Connection _scoreConnection = 0;
    engine::Connection _progressConnection = 0;
};

}  // namespace game
