// SPDX-License-Identifier: MIT
// Which level the player is on, kept across launches, and the numbers of each level.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "game/session/LevelData.h"

namespace game {

// Keeps the zero-based index of the level reached (stored in the preferences at every
// change) and turns a level index into a freshly drawn LevelData: a difficulty in
// [0, 1] picks, through four curves, the level length, the shortest and longest stretch
// lengths and the share of rows with moving hazards.
class LevelManager : public engine::Component {
public:
    // Preferences key of the stored level index.
    static constexpr std::string_view CurrenLevelKey = "CurrenLevelKey";
    // The last level index a player can reach (shown as level 100000); a win there replays it.
    static constexpr int MaxLevelIndex = 99999;
    // Tunables, set by the scene. The curves map a difficulty in [0, 1] to an
    // interpolation factor (only 0..1 has an effect); with no keys they give 0.

    // Level index at which the difficulty reaches 1; at least 1.
    int _maxLevelCount = 150;
    // Level length in seconds at the bottom and the top of its range.
    int _minLevelDuration = 3;
    int _maxLevelDuration = 40;
    // Shortest stretch length in seconds at the start and the end of its range.
    float _smallestIntervalDurationStart = 0.8f;
    float _smallestIntervalDurationEnd = 0.2f;
    // Longest stretch length in seconds at the start and the end of its range.
    float _largestIntervalDurationStart = 2.5f;
    float _largestIntervalDurationEnd = 0.8f;
    // Shares of stretches drawn from the shortest and from the longest kind.
    float _percentageOfSmallestIntervals = 0.2f;
    float _percentageOfLargestIntervals = 0.2f;
    // Share of rows with moving hazards at the start and the end of its range.
    float _minPercentageOfMovingHazardRows = 0.0f;
    float _maxPercentageOfMovingHazardRows = 0.25f;
    // Difficulty to factor for the level length.
    engine::Curve _durationCurve;
    // Difficulty to factor for the shortest stretch length.
    engine::Curve _smallestIntervalDurationCurve;
    // Difficulty to factor for the longest stretch length.
    engine::Curve _largestIntervalDurationCurve;
    // Difficulty to factor for the share of moving-hazard rows.
    engine::Curve _movingHazardPercentageCurve;

    // Reads the stored level index (0 on the first launch).
    void Wake() override;

    // Zero-based index of the level being played.
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    // Index of the level after the one being played.
    int NextLevelIndex() const { return _currentLevelIndex + 1; }
    // Freshly drawn parameters of the level being played.
    LevelData GetCurrentLevelData() const;
    // Freshly drawn parameters of the level after it.
    LevelData GetNextLevelData() const;
    // Advances to the next level (up to MaxLevelIndex) and stores the new index at once.
    void RegisterLevelWin();
    // The ball's top speed in units per second, which is also the rows per second.
    void SetPlayerSpeed(int playerMaxSpeed) { _playerMaxSpeed = playerMaxSpeed; }

private:
    void CurrentLevelIndex(int value);
    LevelData GetLevelData(int levelIndex) const;
    float GetDifficulty(int levelIndex) const;
    int GetDurationByDifficulty(float levelDifficulty) const;
    float GetSmallestIntervalDurationByDifficulty(float levelDifficulty) const;
    float GetLargestIntervalDurationByDifficulty(float levelDifficulty) const;
    float GetMovingHazardRowPercentageByDifficulty(float levelDifficulty) const;
    int GetMovingHazardRowCount(float movingHazardRowPercentage, int duration) const;

    int _currentLevelIndex = 0;
    int _playerMaxSpeed = 0;
};

}  // namespace game
