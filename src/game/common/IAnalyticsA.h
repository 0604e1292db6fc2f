// SPDX-License-Identifier: MIT
// What the game reports to analytics service A: progressions and design events.
#pragma once

#include <string_view>

namespace game {

// Stage of a progression reported to service A.
enum class ProgressionStatus { Start, Complete, Fail };

// Analytics service A; implemented by the platform, faked by tests.
// Note: fire-and-forget; nothing in the game depends on a report arriving.
class IAnalyticsA {
public:
    virtual ~IAnalyticsA() = default;
    // Starts the service.
    virtual void Initialise() = 0;
    // A level started, was completed or failed; `name` is the level's name.
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    // A named event of the game's own.
    virtual void DesignEvent(std::string_view eventName) = 0;
};

}  // namespace game
