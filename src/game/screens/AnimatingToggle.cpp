// SPDX-License-Identifier: MIT
// An on/off switch that also reports the moment it is pressed and released.
#include "game/screens/AnimatingToggle.h"

namespace game {

void AnimatingToggle::OnPointerDown(const engine::PointerEventData& event) {
    engine::Toggle::OnPointerDown(event);
    onPointerDown.Invoke();
}

void AnimatingToggle::OnPointerUp(const engine::PointerEventData& event) {
    // Listeners put the toggle back in shape before it decides whether it was clicked.
    onPointerUp.Invoke();
    engine::Toggle::OnPointerUp(event);
}

}  // namespace game
