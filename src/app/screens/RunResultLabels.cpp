// SPDX-License-Identifier: MIT
// The level won and the share of a lost level, on the end-of-level cards.
#include "app/screens/RunResultLabels.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/level/LevelGenerator.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

namespace app {

void CompletedLevelLabel::OnEnable() {
    _text->SetText(_label + std::to_string(_gameManager->_levelManager->CurrentLevelIndex() + 1));
}

void RunProgressLabel::Start() {
    _progressConnection =
        _gameManager->_levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { _progress = p; });
    _gameOverConnection = _gameManager->GameOverEvent.Subscribe([this] {
        // Whole percents, never rounded up to a level not finished.
        const int percent = std::clamp(static_cast<int>(std::floor(_progress * 100.0f)), 0, 99);
        _text->SetText(std::to_string(percent) + _label +
                       std::to_string(_gameManager->_levelManager->CurrentLevelIndex() + 1));
    });
}

void RunProgressLabel::OnDestroy() {
    if (_progressConnection == 0) return;
    _gameManager->_levelGenerator->ProgressUpdatedEvent.Unsubscribe(_progressConnection);
    _gameManager->GameOverEvent.Unsubscribe(_gameOverConnection);
}

}  // namespace app
