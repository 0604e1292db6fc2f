// SPDX-License-Identifier: MIT
// Feeds the HUD from the game: rows, score, level-up and game over.
#include "game/screens/ProgressPanelController.h"

#include "game/level/LevelGenerator.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

namespace game {

void ProgressPanelController::Start() {
    _levelUpConnection = _gameManager->LevelUpEvent.Subscribe([this] { OnLevelUp(); });
    _gameOverConnection = _gameManager->GameOverEvent.Subscribe([this] { OnGameOver(); });
    _scoreConnection = _scoreManager->UpdateScoreEvent.Subscribe([this](int score) { OnScoreUpdated(score); });
    _progressConnection = _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnProgressUpdated(p); });
    _progressPanel->UpdateCurrentLevelText(_levelManager->CurrentLevelIndex());
    _progressPanel->UpdateBestScoreInSession(0);
    // While the panel's last score is still 0, the update above returns before writing, so this
    // call is the one that puts "0" in the text.
    _progressPanel->ResetBestScoreInSessionText();
}

void ProgressPanelController::OnDestroy() {
    if (_levelUpConnection == 0) return;  // never started, never subscribed
    _gameManager->LevelUpEvent.Unsubscribe(_levelUpConnection);
    _gameManager->GameOverEvent.Unsubscribe(_gameOverConnection);
    _scoreManager->UpdateScoreEvent.Unsubscribe(_scoreConnection);
    _levelGenerator->ProgressUpdatedEvent.Unsubscribe(_progressConnection);
}

void ProgressPanelController::OnScoreUpdated(int score) { _progressPanel->UpdateBestScoreInSession(score); }

void ProgressPanelController::OnProgressUpdated(float progress) { _progressPanel->UpdateProgressBar(progress); }

void ProgressPanelController::OnLevelUp() {
    // This also pauses a glide still under way, which would otherwise go on writing its own values
    // over the emptied bar.
    _progressPanel->ResetCurrentProgressSlider();
    // The stored index has already advanced: these are the new level's numbers.
    _progressPanel->UpdateCurrentLevelText(_levelManager->CurrentLevelIndex());
    _progressPanel->ResetBestProgressSlider();
}

void ProgressPanelController::OnGameOver() { StartRoutine(OnGameOverCo()); }

// The waits add up: the bar empties about 0.08 s after the game over and the score about 0.16 s
// after it. The last reset also clears the remembered score, so a new run that reaches the same
// number is still drawn.
engine::Routine ProgressPanelController::OnGameOverCo() {
    co_await _delay;
    _progressPanel->ResetCurrentProgressSlider();
    co_await _delay;
    _progressPanel->ResetBestScoreInSessionText();
}

}  // namespace game
