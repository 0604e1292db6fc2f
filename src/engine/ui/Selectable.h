// SPDX-License-Identifier: MIT
// Base of the controls that take presses: interactable flag and pointer hooks.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {

// What a control is told about the pointer.
struct PointerEventData {
    // Window pixels, origin at the top left.
    glm::vec2 position{0.0f};
};

// A control. The UI system finds it by the press: the topmost graphic that catches the
// touch, then the nearest enabled control on that graphic's object or above it.
// Order for one press and release on a control:
//   OnPointerDown (the press landed on it) ... OnPointerUp (the pointer went up, wherever)
//   then OnPointerClick if the release is over the same control.
// The hooks run while the control is enabled on an active object, interactable or not;
// what a control does in them (a click, a change) also needs it to be interactable.
// Derived controls that override a hook call the base version where they want it to run.
class Selectable : public Component {
public:
    // Own flag; see IsInteractable for the effective state.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The own flag, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // A control that claims its presses keeps them from the game (see Input::ClaimPress):
    // pressing it does not also press for the ball.
    bool ClaimsPresses() const { return _claimsPresses; }
    void SetClaimsPresses(bool claims) { _claimsPresses = claims; }
    // Whether the keyboard and gamepad focus stops on it (controls that are always on
    // screen during play, such as the pause button, are reached by their own key).
    bool Navigable() const { return _navigable; }
    void SetNavigable(bool navigable) { _navigable = navigable; }
    // The screen's main control, focused first when its screen comes up.
    bool IsMainControl() const { return _mainControl; }
    void SetMainControl(bool main) { _mainControl = main; }
    // Between this control's OnPointerDown and OnPointerUp.
    bool IsPressed() const { return _pressed; }

    virtual void OnPointerDown(const PointerEventData& /*event*/) { _pressed = true; }
    virtual void OnPointerUp(const PointerEventData& /*event*/) { _pressed = false; }
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}

    void OnDisable() override { _pressed = false; }

protected:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Component(other),
          _interactable(other._interactable),
          _claimsPresses(other._claimsPresses),
          _navigable(other._navigable),
          _mainControl(other._mainControl) {}

private:
    bool _interactable = true;
    bool _claimsPresses = false;
    bool _navigable = true;
    bool _mainControl = false;
    bool _pressed = false;
};

}  // namespace engine
