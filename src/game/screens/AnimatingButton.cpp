// SPDX-License-Identifier: MIT
// A push button that also reports the moment it is pressed and released.
#include "game/screens/AnimatingButton.h"

namespace game {

void AnimatingButton::OnPointerDown(const engine::PointerEventData& event) {
    engine::Button::OnPointerDown(event);
    onPointerDown.Invoke();
}

void AnimatingButton::OnPointerUp(const engine::PointerEventData& event) {
    // Listeners put the button back in shape before it decides whether it was clicked.
    onPointerUp.Invoke();
    engine::Button::OnPointerUp(event);
}

}  // namespace game
