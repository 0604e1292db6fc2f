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

// Words of the hints for each device, in the order of engine::InputDevice (from the scene
// data's screens.controlsHint* and screens.tutorialControls* keys).
struct DeviceWords {
    // The one-line hint shown at the start of play.
    std::array<std::string, 4> hint;
    // The tutorial's two lines.
    std::array<std::string, 4> tutorial;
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
