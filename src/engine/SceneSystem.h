// SPDX-License-Identifier: MIT
// Hooks through which the engine's modules (physics, UI, tweens, drawing) join the frame.
#pragma once

namespace engine {

class SceneObject;

// A module of the engine owned by the scene and called at fixed places of each frame.
// Systems are called in the order they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Frame step 4: one physics step of `step` scaled seconds, then its trigger messages.
    virtual void FixedStep(float /*step*/) {}
    // Frame step 5: route the pointer to widgets.
    virtual void RoutePointer() {}
    // Frame step 9: advance animations by the scaled and unscaled steps.
    virtual void Advance(float /*scaledStep*/, float /*unscaledStep*/) {}
    // Frame step 10: draw (or collect what to draw).
    virtual void Draw() {}
    // An object is being destroyed (its components' destroy hooks have run).
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace engine
