// SPDX-License-Identifier: MIT
// The hints that say how to roll, in the words of the device the player uses.
#include "app/screens/ControlHints.h"

#include "app/KeyNavigation.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

std::size_t Slot(engine::InputDevice device) {
    switch (device) {
        case engine::InputDevice::Mouse:
            return 0;
        case engine::InputDevice::Touch:
            return 1;
        case engine::InputDevice::Keyboard:
            return 2;
        case engine::InputDevice::Gamepad:
            return 3;
    }
    return 0;
}

}  // namespace

void ControlHints::Start() {
    _deviceConnection = _navigation->DeviceChangedEvent.Subscribe([this](engine::InputDevice d) { Show(d); });
    Show(_navigation->LastDevice());
}

void ControlHints::OnDestroy() { _navigation->DeviceChangedEvent.Unsubscribe(_deviceConnection); }

void ControlHints::Show(engine::InputDevice device) {
    _hint->SetText(_words.hint[Slot(device)]);
    _tutorialControls->SetText(_words.tutorial[Slot(device)]);
}

}  // namespace app
