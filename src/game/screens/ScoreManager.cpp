// SPDX-License-Identifier: MIT
// The run's score: points for every row entered, double in fever mode.
#include "game/screens/ScoreManager.h"

#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"

namespace game {

void ScoreManager::Wake() {
    _progressConnection = _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnPlayerBreakWall(p); });
}

void ScoreManager::OnDestroy() { _levelGenerator->ProgressUpdatedEvent.Unsubscribe(_progressConnection); }

void ScoreManager::OnPlayerBreakWall(float /*isPerfect*/) {
    _score += _feverManager->IsFeverOn() ? 10 : 5;
    UpdateScoreEvent.Invoke(_score);
}

}  // namespace game
