// SPDX-License-Identifier: MIT
// A push button that also reports the moment it is pressed and released.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace game {

// A button as any other, which in addition raises onPointerDown after its own press
// handling and onPointerUp before its own release handling (and so before its click).
// Note: the two events come while the button is enabled on an active object, whether it
// is interactable or not, as the press itself does.
class AnimatingButton : public engine::Button {
public:
    AnimatingButton() = default;

    // Raised when a press lands on the button, after the button took it.
    engine::Event<> onPointerDown;
    // Raised when that press ends, before the button lets go of it and clicks.
    engine::Event<> onPointerUp;

    // Takes the press, then raises onPointerDown.
    void OnPointerDown(const engine::PointerEventData& event) override;
    // Raises onPointerUp, then lets go of the press.
    void OnPointerUp(const engine::PointerEventData& event) override;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    // Copies start without listeners.
    AnimatingButton(const AnimatingButton& other) : engine::Button(other) {}
};

}  // namespace game
