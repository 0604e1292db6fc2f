// SPDX-License-Identifier: MIT
// What the button and toggle animations share: the jump of a control while it is held.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

// While the followed control is held, this component's object sits HeldOffsetX() further
// left and HeldScale() times bigger; the release puts back exactly the placement it had
// at the press.
// Note: the change is immediate, not animated. A control hidden while held comes back in
// its own shape.
class HeldControlJump : public engine::Component {
public:
    // Puts the object back if it is hidden while held.
    void OnDisable() override;
    // Stops listening.
    void OnDestroy() override;

protected:
    // Listens to the control's press and release (from its wake).
    void Follow(engine::Event<>& pointerDown, engine::Event<>& pointerUp);
    // Scale factor while held, on all three axes.
    virtual float HeldScale() const = 0;
    // Leftward shift while held, in the object's local units.
    virtual float HeldOffsetX() const = 0;

    glm::vec3 _originalPosition{0.0f};
    glm::vec3 _originalScale{1.0f};

private:
    void OnAnimationStart();
    void OnAnimationEnd();

    bool _isHeld = false;
    engine::Event<>* _pointerDown = nullptr;
    engine::Event<>* _pointerUp = nullptr;
    engine::Connection _downConnection = 0;
    engine::Connection _upConnection = 0;
};

}  // namespace game
