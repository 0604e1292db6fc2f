// SPDX-License-Identifier: MIT
// One sideways crossing of a moving hazard: where it starts, where it turns, how long.
#pragma once

namespace game {

// An immutable description of a sideways mover's crossing. Whole records may be
// replaced, never edited.
class ObstacleMovingInfo {
public:
    // A crossing from startX to endX taking duration seconds.
    constexpr ObstacleMovingInfo(float startX, float endX, float duration)
        : _startX(startX), _endX(endX), _duration(duration) {}

    // World x where the mover starts.
    constexpr float StartX() const { return _startX; }
    // World x where it turns back.
    constexpr float EndX() const { return _endX; }
    // Seconds for one crossing.
    constexpr float Duration() const { return _duration; }

private:
    float _startX;
    float _endX;
    float _duration;
};

}  // namespace game
