// SPDX-License-Identifier: MIT
// Haptic feedback with its persistent on/off switch.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"

namespace game {

class IHaptics;

// Short, long and fever-start vibrations, each only while haptics are switched on.
class VibrationManager : public engine::Component {
public:
    // The device's haptics (set by the program; without it nothing vibrates).
    IHaptics* _haptics = nullptr;

    // Loads the stored switch ("IsVibrationOn", on by default).
    void Start() override;

    // 30 ms.
    void VibrateLight();
    // 100 ms.
    void VibrateMedium();
    // 150 ms.
    void VibrateHeavy();
    // 150 ms, when fever mode starts.
    void VibrateOnPerfect();

    // Whether haptics are switched on.
    bool IsVibrationOn() const { return _isOn; }
    // Switches haptics on or off and stores the choice; switching on confirms with a
    // light vibration.
    void OnToggleChanged(bool isToggleOn);

private:
    static constexpr std::string_view IsVibrationOnKey = "IsVibrationOn";

    void Vibrate(std::int64_t milliseconds);

    bool _isOn = true;
};

}  // namespace game
