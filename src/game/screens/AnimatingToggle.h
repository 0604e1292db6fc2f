// SPDX-License-Identifier: MIT
// An on/off switch that also reports the moment it is pressed and released.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/ui/Toggle.h"

namespace game {

// A toggle as any other, which in addition raises onPointerDown after its own press
// handling and onPointerUp before its own release handling (and so before a click flips it).
// Note: the two events come while the toggle is enabled on an active object, whether it
// is interactable or not, as the press itself does.
class AnimatingToggle : public engine::Toggle {
public:
    explicit AnimatingToggle(bool isOn = true) : engine::Toggle(isOn) {}

    // Raised when a press lands on the toggle, after the toggle took it.
    engine::Event<> onPointerDown;
    // Raised when that press ends, before the toggle lets go of it and clicks.
    engine::Event<> onPointerUp;

    // Takes the press, then raises onPointerDown.
    void OnPointerDown(const engine::PointerEventData& event) override;
    // Raises onPointerUp, then lets go of the press.
    void OnPointerUp(const engine::PointerEventData& event) override;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    // Copies start without listeners.
    AnimatingToggle(const AnimatingToggle& other) : engine::Toggle(other) {}
};

}  // namespace game
