// SPDX-License-Identifier: MIT
// Canvas groups: the combined fade and locks of every group above an object.
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsEnabled()) continue;
            effect.alpha *= group->_alpha;
            effect.interactable = effect.interactable && group->_interactable;
            effect.catchesTouches = effect.catchesTouches && group->_catchesTouches;
        }
    }
    return effect;
}

}  // namespace engine
