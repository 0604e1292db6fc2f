// SPDX-License-Identifier: MIT
// One level's parameters and its randomly drawn sequence of straight-stretch lengths.
#include "game/session/LevelData.h"

#include <string>

#include <spdlog/fmt/fmt.h>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

LevelData::LevelData(int duration, IntervalData intervalData, int movingHazardCount)
    : _levelDuration(duration),
      _intervalData(intervalData),
      _movingHazardRowCount(movingHazardCount),
      // Short stretches only ever grow a little, long ones only shrink a little, and the
      // average ones swing widely so that the path never feels metronomic.
      _scatterPercentages{ScatterPercengates{1.0f, 1.2f}, ScatterPercengates{0.5f, 1.5f},
                          ScatterPercengates{0.8f, 1.0f}} {}

void LevelData::GenerateIntervals() {
    _intervals.clear();
    if (_levelDuration < 1) return;
    float remaining = static_cast<float>(_levelDuration);
    do {
        const int kind = GetRandomIntervalTypeIndex();
        const float length = GetRandomDurationForIntervalType(kind);
        _intervals.push_back(length);
        remaining -= length;
    } while (remaining > 0.0f);
}

int LevelData::GetRandomIntervalTypeIndex() const {
    const float v = engine::Random::Value();
    float sum = 0.0f;
    for (int i = 0; i < IntervalData::ArraySize; ++i) {
        sum += _intervalData.GetPercentageByIndex(i);
        if (sum >= v) return i;
    }
    // The shares may add up to a hair under 1 in float arithmetic.
    return IntervalData::ArraySize - 1;
}

float LevelData::GetRandomDurationForIntervalType(int typeIndex) const {
    const ScatterPercengates& scatter = _scatterPercentages[static_cast<std::size_t>(typeIndex)];
    return _intervalData.GetDurationByIndex(typeIndex) * engine::Random::Range(scatter.Start, scatter.End);
}

void LevelData::DebugLogLeveParams() const {
    engine::Log::Info("<color=red>Level params:</color>");
    engine::Log::Info(fmt::format("<color=red>Duration: {}</color>", _levelDuration));
    engine::Log::Info(fmt::format("<color=red>Smallest interval duration : {}</color>", _intervalData.GetDurationByIndex(0)));
    engine::Log::Info(fmt::format("<color=red>Average interval duration: {}</color>", _intervalData.GetDurationByIndex(1)));
    engine::Log::Info(fmt::format("<color=red>Largest interval duration: {}</color>", _intervalData.GetDurationByIndex(2)));
    engine::Log::Info(fmt::format("<color=red>Moving hazard count: {}</color>", _movingHazardRowCount));
    std::string line = "<color=red>Intervals: [";
    for (float interval : _intervals) line += fmt::format(" {}", interval);
    line += "]</color>";
    engine::Log::Info(line);
}

}  // namespace game
