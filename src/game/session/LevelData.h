// SPDX-License-Identifier: MIT
// One level's parameters and its randomly drawn sequence of straight-stretch lengths.
#pragma once

#include <array>
#include <vector>

#include "game/session/IntervalData.h"
#include "game/session/ScatterPercengates.h"

namespace game {

// Length, stretch kinds and moving-hazard rows of one level, plus the stretch lengths
// drawn for its safe path. A plain value owned by whoever asked for it.
class LevelData {
public:
    // Keeps the three values; the interval list starts empty.
    LevelData(int duration, IntervalData intervalData, int movingHazardCount);

    // Redraws the stretch lengths until they cover the level length (the last one may
    // overshoot). A level shorter than one second gets no stretches.
    void GenerateIntervals();
    // The drawn stretch lengths in seconds, in path order (the list itself).
    std::vector<float>& GetIntervals() { return _intervals; }
    // The drawn stretch lengths in seconds, in path order (the list itself).
    const std::vector<float>& GetIntervals() const { return _intervals; }
    // Length of the level in seconds.
    int GetTotalDuration() const { return _levelDuration; }
    // Number of rows that carry moving hazards.
    int GetMovingHazardRowCount() const { return _movingHazardRowCount; }

private:
    int GetRandomIntervalTypeIndex() const;
    float GetRandomDurationForIntervalType(int typeIndex) const;
    // Writes the parameters to the development log; kept for tuning sessions.
    void DebugLogLeveParams() const;

    int _levelDuration;
    IntervalData _intervalData;
    int _movingHazardRowCount;
    std::array<ScatterPercengates, IntervalData::ArraySize> _scatterPercentages;
    std::vector<float> _intervals;
};

}  // namespace game
