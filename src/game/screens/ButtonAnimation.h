// SPDX-License-Identifier: MIT
// Makes a button jump while it is held: shifted left and scaled, back at the release.
#pragma once

#include "game/screens/HeldControlJump.h"

namespace game {

class AnimatingButton;

// While its button is held, this component's object sits newOffsetX further left and
// newScale times bigger (see HeldControlJump).
class ButtonAnimation : public HeldControlJump {
public:
    // The button it animates (set by the scene).
    AnimatingButton* _button = nullptr;
    // Scale factor while held, on all three axes.
    float newScale = 1.0f;
    // Leftward shift while held, in the object's local units.
    float newOffsetX = 0.0f;

    // Listens to the button's press and release.
    void Wake() override;

private:
    float HeldScale() const override { return newScale; }
    float HeldOffsetX() const override { return newOffsetX; }
};

}  // namespace game
