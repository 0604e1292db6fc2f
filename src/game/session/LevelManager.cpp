// SPDX-License-Identifier: MIT
// Which level the player is on, kept across launches, and the numbers of each level.
#include "game/session/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Prefs.h"
#include "engine/Scene.h"

namespace game {

namespace {

// The factor is clamped, so curves that overshoot never push a value out of its range.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void LevelManager::Wake() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    _currentLevelIndex = prefs ? prefs->GetInt(CurrenLevelKey, 0) : 0;
}

void LevelManager::CurrentLevelIndex(int value) {
    _currentLevelIndex = value;
    // Written at once so that quitting right after a win keeps the level reached.
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(CurrenLevelKey, value);
}

LevelData LevelManager::GetCurrentLevelData() const { return GetLevelData(_currentLevelIndex); }

LevelData LevelManager::GetNextLevelData() const { return GetLevelData(_currentLevelIndex + 1); }

void LevelManager::RegisterLevelWin() { CurrentLevelIndex(std::min(_currentLevelIndex + 1, MaxLevelIndex)); }

LevelData LevelManager::GetLevelData(int levelIndex) const {
    const float difficulty = GetDifficulty(levelIndex);
    const int duration = GetDurationByDifficulty(difficulty);
    const float smallest = GetSmallestIntervalDurationByDifficulty(difficulty);
    const float largest = GetLargestIntervalDurationByDifficulty(difficulty);
    const float share = GetMovingHazardRowPercentageByDifficulty(difficulty);
    const int count = GetMovingHazardRowCount(share, duration);
    const IntervalData intervals(smallest, largest, _percentageOfSmallestIntervals, _percentageOfLargestIntervals);
    LevelData data(duration, intervals, count);
    data.GenerateIntervals();
    return data;
}

float LevelManager::GetDifficulty(int levelIndex) const {
    return std::clamp(static_cast<float>(levelIndex) / static_cast<float>(_maxLevelCount), 0.0f, 1.0f);
}

int LevelManager::GetDurationByDifficulty(float levelDifficulty) const {
    const float t = _durationCurve.Evaluate(levelDifficulty);
    return static_cast<int>(std::floor(
        Lerp(static_cast<float>(_minLevelDuration), static_cast<float>(_maxLevelDuration), t)));
}

float LevelManager::GetSmallestIntervalDurationByDifficulty(float levelDifficulty) const {
    return Lerp(_smallestIntervalDurationStart, _smallestIntervalDurationEnd,
                _smallestIntervalDurationCurve.Evaluate(levelDifficulty));
}

float LevelManager::GetLargestIntervalDurationByDifficulty(float levelDifficulty) const {
    return Lerp(_largestIntervalDurationStart, _largestIntervalDurationEnd,
                _largestIntervalDurationCurve.Evaluate(levelDifficulty));
}

float LevelManager::GetMovingHazardRowPercentageByDifficulty(float levelDifficulty) const {
    return Lerp(_minPercentageOfMovingHazardRows, _maxPercentageOfMovingHazardRows,
                _movingHazardPercentageCurve.Evaluate(levelDifficulty));
}

int LevelManager::GetMovingHazardRowCount(float movingHazardRowPercentage, int duration) const {
    // The level is duration × top speed rows long; the share applies to those rows.
    return static_cast<int>(std::floor(static_cast<float>(duration * _playerMaxSpeed) * movingHazardRowPercentage));
}

}  // namespace game
