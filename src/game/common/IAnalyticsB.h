// SPDX-License-Identifier: MIT
// What the game reports to analytics service B: progressions with parameters and level-ups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Service B's parameter record of one level attempt.
struct ProgressionEventParams {
    // Zero-based level index.
    int difficulty = 0;
    // Name of the level the attempt belongs to.
    std::string source;
    // The attempt ended in a completion.
    bool successfulCompletion = false;
    // Whole seconds spent in the attempt.
    std::int64_t duration = 0;
};

// Analytics service B; implemented by the platform, faked by tests.
// Note: fire-and-forget; nothing in the game depends on a report arriving.
class IAnalyticsB {
public:
    virtual ~IAnalyticsB() = default;
    // A level attempt began at `location`.
    virtual void StartProgressionEvent(std::string_view location, const ProgressionEventParams& params) = 0;
    // A level attempt at `location` ended.
    virtual void EndProgressionEvent(std::string_view location, const ProgressionEventParams& params) = 0;
    // The player reached level number `level`.
    virtual void LevelUp(int level) = 0;
};

}  // namespace game
