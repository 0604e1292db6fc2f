// SPDX-License-Identifier: MIT
// Button: a click only while live and interactable.
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) ClickEvent.Invoke();
}

}  // namespace engine
