// SPDX-License-Identifier: MIT
// An on/off switch whose state flips on a click and reports each change.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A switch. A click (as for a button) flips it. Setting a new state raises
// ValueChangedEvent with it, even while the object is inactive; setting the state it
// already has raises nothing; SetIsOnWithoutNotify never raises.
class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = true) : _isOn(isOn) {}

    // Raised with the new state after every change. Copies start without listeners.
    Event<bool> ValueChangedEvent;
    // Raised with the new state after a click flipped it, once its ValueChangedEvent is
    // through; never when code sets the state. Copies start without listeners.
    Event<bool> ClickedEvent;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }

    // Flips the state when enabled on an active object and interactable.
    void OnPointerClick(const PointerEventData& event) override;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    Toggle(const Toggle& other) : Selectable(other), _isOn(other._isOn) {}

private:
    bool _isOn;
};

}  // namespace engine
