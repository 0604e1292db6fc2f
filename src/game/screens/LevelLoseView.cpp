// SPDX-License-Identifier: MIT
// The game-over screen's two numbers: the run's score and the best score, kept for good.
#include "game/screens/LevelLoseView.h"

#include <string>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"

namespace game {

void LevelLoseView::Wake() {
    _gameOverConnection = _gameManager->GameOverEvent.Subscribe([this] { OnGameOver(); });
    const engine::Prefs* prefs = GetScene().GetPrefs();
    // Without preferences the best starts at 0, so the first positive score then counts as a new
    // best.
    _bestScoreCount = prefs ? prefs->GetInt(BestScore, 0) : 0;
}

void LevelLoseView::OnDestroy() { _gameManager->GameOverEvent.Unsubscribe(_gameOverConnection); }

void LevelLoseView::OnGameOver() {
    const int score = _scoreManager->GetScore();
    _currentScore->SetText(std::to_string(score));
    // The test is strict and runs before the best is overwritten. With a best of 50, a score of 50
    // leaves the flag false and stores nothing, while 51 sets it and becomes the best.
    _isNewBest = score > _bestScoreCount;
    if (_isNewBest) {
        _bestScoreCount = score;
        if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(BestScore, score);
    }
    // Written after the update, so a record run shows the same number in both texts.
    _bestScore->SetText(std::to_string(_bestScoreCount));
}

void LevelLoseView::UpdateBestScore(int bestProgressInLevel) { _bestScore->SetText(std::to_string(bestProgressInLevel)); }

void LevelLoseView::UpdateCurrentScore(int currentProgressInLevel) {
    _currentScore->SetText(std::to_string(currentProgressInLevel));
}

}  // namespace game
