// SPDX-License-Identifier: MIT
// Fades and locks a whole widget subtree at once.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

class SceneObject;

// Applies to its own object and every descendant while enabled: alphas multiply, and
// interactable and catching touches hold only if every group above allows them.
class CanvasGroup : public Component {
public:
    // What the groups on an object and above it make of it together.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool catchesTouches = true;
    };

    CanvasGroup() = default;

    // Opacity multiplier, 0..1.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // Buttons, toggles and sliders below react to clicks only while true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // While false, nothing below catches touches (they go through to what lies behind).
    bool CatchesTouches() const { return _catchesTouches; }
    void SetCatchesTouches(bool catches) { _catchesTouches = catches; }

    // Combined effect of the enabled groups on the object and its parents.
    static Effect EffectOn(const SceneObject& object);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _catchesTouches = true;
};

}  // namespace engine
