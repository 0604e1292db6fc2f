// SPDX-License-Identifier: MIT
// Lengths and shares of the three kinds of straight stretch of one level's safe path.
#include "game/session/IntervalData.h"

namespace game {

IntervalData::IntervalData(float smallestDuration, float largestDuration, float smallestPercentage,
                           float largestPercentage)
    : _durations{smallestDuration, (smallestDuration + largestDuration) * 0.5f, largestDuration},
      _percentages{smallestPercentage, 1.0f - smallestPercentage - largestPercentage, largestPercentage} {}

}  // namespace game
