// SPDX-License-Identifier: MIT
// Haptic feedback with its persistent on/off switch.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Toggle;
}

namespace game {

class IHaptics;

// Short, long and fever-start vibrations, each only while the haptics toggle is on. The
// toggle's state is stored under "IsVibrationOn" whenever the player flips it.
class VibrationManager : public engine::Component {
public:
    // Preferences key of the haptics switch.
    static constexpr std::string_view IsVibrationOnKey = "IsVibrationOn";
    // The toggle that switches haptics on and off (set by the scene).
    engine::Toggle* _vibrationToggleButton = nullptr;
    // The device's haptics (set by the program; without it nothing vibrates).
    IHaptics* _haptics = nullptr;

    // Sets the toggle from the stored switch (on by default), then follows its changes.
    void Start() override;
    // Stops following the toggle.
    void OnDestroy() override;

    // 30 ms.
    void VibrateLight();
    // 100 ms.
    void VibrateMedium();
    // 150 ms.
    void VibrateHeavy();
    // 150 ms, when fever mode starts.
    void VibrateOnPerfect();

    // Whether haptics are switched on: the toggle's state now.
    bool IsVibrationOn() const;
    // The toggle was flipped: stores the choice, and confirms a switch to on with a light
    // vibration (a switch to off stays silent, as the toggle already reads off).
    void OnToggleChanged(bool isToggleOn);

private:
    void Vibrate(std::int64_t milliseconds);

    engine::Connection _toggleConnection = 0;
};

}  // namespace game
