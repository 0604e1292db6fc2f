// SPDX-License-Identifier: MIT
// The game-over screen's two numbers: the run's score and the best score, kept for good.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace game {

class GameManager;
class ScoreManager;

// At every game over, shows the run's score beside the best score ever reached, and
// stores the run's score as the new best at once when it beats it.
class LevelLoseView : public engine::Component {
public:
    // Preferences key of the best score.
    static constexpr std::string_view BestScore = "BestScore";

    // References, set by the scene.
    GameManager* _gameManager = nullptr;
    ScoreManager* _scoreManager = nullptr;
    // The best score and the run's score on the game-over screen (set by the scene).
    engine::Text* _bestScore = nullptr;
    engine::Text* _currentScore = nullptr;

    // Loads the stored best and listens for game overs.
    void Wake() override;
    // Stops listening.
    void OnDestroy() override;

    // Shows that number as the best score.
    void UpdateBestScore(int bestProgressInLevel);

    // The best score kept so far, and whether the last game over beat the best before it.
    int BestScoreCount() const { return _bestScoreCount; }
    bool IsNewBest() const { return _isNewBest; }

private:
    void OnGameOver();
    void UpdateCurrentScore(int currentProgressInLevel);

    int _bestScoreCount = 0;
    bool _isNewBest = false;
    engine::Connection _gameOverConnection = 0;
};

}  // namespace game
