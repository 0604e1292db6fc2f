// SPDX-License-Identifier: MIT
// Controls: interactable through the canvas groups above them.
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectOn(Object()).interactable;
}

}  // namespace engine
