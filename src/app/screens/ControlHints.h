// SPDX-License-Identifier: MIT
// The hints that say how to roll, in the words of the device the player uses.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Keys.h"

namespace engine {
class Text;
}

namespace app {

class KeyNavigation;

// Words of the hints for each device, in the order of engine::InputDevice.
struct DeviceWords {
    // The one-line hint shown at the start of play.
    std::array<std::string, 4> hint{
        "Hold the mouse button to roll, release to stop",
        "Hold your finger down to roll, lift it to stop",
        "Hold Space to roll, release to stop",
        "Hold A to roll, release to stop",
    };
    // The tutorial's two lines.
    std::array<std::string, 4> tutorial{
        "HOLD THE MOUSE BUTTON\nTO ROLL, RELEASE TO STOP",
        "HOLD YOUR FINGER DOWN\nTO ROLL, LIFT IT TO STOP",
        "HOLD SPACE TO ROLL\nRELEASE TO STOP",
        "HOLD A TO ROLL\nRELEASE TO STOP",
    };
};

// Keeps the controls hint and the tutorial's controls line naming the device last used:
// the mouse button, a finger, Space or gamepad A.
class ControlHints : public engine::Component {
public:
    // The texts and the source of the device (set by the scene).
    engine::Text* _hint = nullptr;
    engine::Text* _tutorialControls = nullptr;
    KeyNavigation* _navigation = nullptr;
    DeviceWords _words;

    void Start() override;
    void OnDestroy() override;

    // Puts the words of that device in the texts.
    void Show(engine::InputDevice device);

private:
    engine::Connection _deviceConnection = 0;
};

}  // namespace app
