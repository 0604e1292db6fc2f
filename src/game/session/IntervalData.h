// SPDX-License-Identifier: MIT
// Lengths and shares of the three kinds of straight stretch of one level's safe path.
#pragma once

#include <array>

namespace game {

// Shortest, average and longest stretch lengths with the share of each kind.
// Index 0 = shortest, 1 = average, 2 = longest.
class IntervalData {
public:
    // Number of stretch kinds.
    static constexpr int ArraySize = 3;

    // The average length lies halfway between the two given ones; its share is what the
    // other two leave.
    IntervalData(float smallestDuration, float largestDuration, float smallestPercentage, float largestPercentage);

    // Length in seconds of stretch kind i (0..2).
    float GetDurationByIndex(int i) const { return _durations[static_cast<std::size_t>(i)]; }
    // Share of stretch kind i (0..2); the three add up to 1.
    float GetPercentageByIndex(int i) const { return _percentages[static_cast<std::size_t>(i)]; }

private:
    std::array<float, ArraySize> _durations;
    std::array<float, ArraySize> _percentages;
};

}  // namespace game
