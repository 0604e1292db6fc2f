// SPDX-License-Identifier: MIT
// The scores players look for on the start, level-complete and game-over screens.
#include "app/screens/ScoreReadout.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelLoseView.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

namespace app {

void ScoreReadout::Start() {
    // Subscribed after the game-over view (it woke before anything starts), so the best is
    // already settled when the handler runs.
    _levelUpConnection = _gameManager->LevelUpEvent.Subscribe([this] { OnLevelUp(); });
    _gameOverConnection = _gameManager->GameOverEvent.Subscribe([this] { OnGameOver(); });
    _levelNewBest->SetActive(false);
    _gameOverNewBest->SetActive(false);
}

void ScoreReadout::OnDestroy() {
    _gameManager->LevelUpEvent.Unsubscribe(_levelUpConnection);
    _gameManager->GameOverEvent.Unsubscribe(_gameOverConnection);
}

void ScoreReadout::Tick() {
    // The start screen: the numbers change only between launches and after a level, so
    // the texts are rebuilt only then.
    const int best = _bestKeeper->BestScoreCount();
    const int level = _levelManager->CurrentLevelIndex() + 1;
    if (best != _shownBest) {
        _shownBest = best;
        _startBest->SetText(_bestCaption + " " + std::to_string(best));
    }
    if (level != _shownLevel) {
        _shownLevel = level;
        _startLevel->SetText(_levelCaption + " " + std::to_string(level));
    }

    const bool panelUp =
        std::any_of(_scorePanels.begin(), _scorePanels.end(), [](const engine::SceneObject* p) { return p->ActiveInHierarchy(); });
    if (_hudScore->IsEnabled() == panelUp) _hudScore->SetEnabled(!panelUp);
}

void ScoreReadout::OnLevelUp() {
    const int score = _scoreManager->GetScore();
    const int best = _bestKeeper->BestScoreCount();
    _levelScore->SetText(std::to_string(score));
    _levelBest->SetText(std::to_string(std::max(score, best)));
    _levelNewBest->SetActive(score > best);
}

void ScoreReadout::OnGameOver() {
    const int score = _scoreManager->GetScore();
    _gameOverNewBest->SetActive(_bestKeeper->IsNewBest());
    _tutorialScore->SetText(_scoreCaption + " " + std::to_string(score));
}

}  // namespace app
