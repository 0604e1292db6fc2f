// SPDX-License-Identifier: MIT
// Toggle: state changes and their event.
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    _isOn = isOn;
    ValueChangedEvent.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
    ClickedEvent.Invoke(_isOn);
}

}  // namespace engine
