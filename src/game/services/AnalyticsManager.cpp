// SPDX-License-Identifier: MIT
// Reports level attempts and play sessions to the two analytics services.
#include "game/services/AnalyticsManager.h"

#include <climits>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/common/IAnalyticsA.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

namespace game {

void AnalyticsManager::Wake() {
    _analyticsA->Initialise();
    _gameManager->GameStartEvent.Subscribe([this] { OnGameStart(); });
    _gameManager->StartNextLevelEvent.Subscribe([this] { OnGameStart(); });
    _gameManager->GameOverEvent.Subscribe([this] { OnGameOver(); });
    _gameManager->LevelUpEvent.Subscribe([this] { OnLevelUp(); });
    const engine::Prefs* prefs = GetScene().GetPrefs();
    _gameSessionIndex = prefs ? prefs->GetInt(gameSessionIndexName, 1) : 1;
}

std::string AnalyticsManager::LevelName(int levelNumber) { return "Level_" + std::to_string(levelNumber); }

void AnalyticsManager::OnGameStart() {
    const int i = _levelManager->CurrentLevelIndex();
    const std::string name = LevelName(i + 1);
    // A new record per attempt: a replay reports afresh, never with the last attempt's end.
    _eventParams = ProgressionEventParams{};
    _eventParams.difficulty = i;
    _eventParams.source = name;
    _eventParams.successfulCompletion = false;
    _analyticsB->StartProgressionEvent(name, _eventParams);
    _analyticsA->ProgressionEvent(ProgressionStatus::Start, name);
    _shouldStartCountingGameSessionLength = true;
    _shouldStartCountingLevelSessionLength = true;
}

void AnalyticsManager::OnGameOver() {
    const std::string name = LevelName(_levelManager->CurrentLevelIndex() + 1);
    _eventParams.duration = static_cast<std::int64_t>(_levelSessionDuration);
    _eventParams.successfulCompletion = false;
    _analyticsB->EndProgressionEvent(name, _eventParams);
    _analyticsA->ProgressionEvent(ProgressionStatus::Fail, name);
    // Play time runs on through the game-over and start screens until a level is won.
    _levelSessionDuration = 0.0f;
    _shouldStartCountingLevelSessionLength = false;
}

void AnalyticsManager::OnLevelUp() {
    // The index has already advanced: it is now the number of the level just completed.
    const int i = _levelManager->CurrentLevelIndex();
    const std::string name = LevelName(i);
    _eventParams.duration = static_cast<std::int64_t>(_levelSessionDuration);
    _eventParams.successfulCompletion = true;
    _analyticsB->EndProgressionEvent(name, _eventParams);
    _analyticsA->ProgressionEvent(ProgressionStatus::Complete, name);
    _analyticsB->LevelUp(i + 1);
    _levelSessionDuration = 0.0f;
    _shouldStartCountingLevelSessionLength = false;
    _shouldStartCountingGameSessionLength = false;
}

void AnalyticsManager::Tick() {
    const float dt = GetTime().DeltaTime();
    if (_shouldStartCountingLevelSessionLength) _levelSessionDuration += dt;
    if (_shouldStartCountingGameSessionLength) _gameSessionDuration += dt;
}

std::string AnalyticsManager::SessionEventName(int sessionIndex, float playSeconds) {
    const int bucket = SessionBucket * static_cast<int>(playSeconds / static_cast<float>(SessionBucket)) + SessionBucket;
    return "Session_" + std::to_string(sessionIndex) + ":" + std::to_string(bucket);
}

void AnalyticsManager::OnApplicationBackground(bool inBackground) {
    if (!inBackground) return;
    const std::string eventName = SessionEventName(_gameSessionIndex, _gameSessionDuration);
    _analyticsA->DesignEvent(eventName);
    engine::Log::Info(eventName);
    _gameSessionDuration = 0.0f;
    // A counter at the top of its range stays there rather than wrapping round.
    if (_gameSessionIndex < INT_MAX) ++_gameSessionIndex;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(gameSessionIndexName, _gameSessionIndex);
}

}  // namespace game
