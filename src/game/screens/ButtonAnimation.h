// SPDX-License-Identifier: MIT
// Makes a button jump while it is held: shifted left and scaled, back at the release.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class AnimatingButton;

// While its button is held, this component's object sits newOffsetX further left and
// newScale times bigger; the release puts back exactly the placement it had at the press.
// Note: the change is immediate, not animated. A button hidden while held comes back
// in its own shape.
class ButtonAnimation : public engine::Component {
public:
    // The button it animates (set by the scene).
    AnimatingButton* _button = nullptr;
    // Scale factor while held, on all three axes.
    float newScale = 1.0f;
    // Leftward shift while held, in the object's local units.
    float newOffsetX = 0.0f;

    // Listens to the button's press and release.
    void Wake() override;
    // Puts the object back if it is hidden while held.
    void OnDisable() override;
    // Stops listening.
    void OnDestroy() override;

private:
    void OnAnimationStart();
    void OnAnimationEnd();

    glm::vec3 _originalPosition{0.0f};
    glm::vec3 _originalScale{1.0f};
    bool _isHeld = false;
    engine::Connection _downConnection = 0;
    engine::Connection _upConnection = 0;
};

}  // namespace game
