// SPDX-License-Identifier: MIT
// What the game needs from the device's haptics: one timed vibration.
#pragma once

#include <cstdint>

namespace game {

// Vibrates the device; implemented by the platform, faked by tests.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Vibrates for that many milliseconds and returns at once.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
};

}  // namespace game
