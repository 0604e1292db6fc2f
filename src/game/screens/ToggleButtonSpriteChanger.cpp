// SPDX-License-Identifier: MIT
// Shows one picture while a toggle is on and another while it is off.
#include "game/screens/ToggleButtonSpriteChanger.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace game {

void ToggleButtonSpriteChanger::Start() {
    _changedConnection = _toggleButton->ValueChangedEvent.Subscribe([this](bool isOn) { ChangeState(isOn); });
    ChangeState(_toggleButton->IsOn());
}

void ToggleButtonSpriteChanger::OnDestroy() {
    if (_changedConnection != 0) _toggleButton->ValueChangedEvent.Unsubscribe(_changedConnection);
}

void ToggleButtonSpriteChanger::ChangeState(bool isOn) { _target->SetSprite(isOn ? _onState : _offState); }

}  // namespace game
