// SPDX-License-Identifier: MIT
// Makes a toggle jump while it is held: shifted left and scaled, back at the release.
#pragma once

#include "game/screens/HeldControlJump.h"

namespace game {

class AnimatingToggle;

// While its toggle is held, this component's object sits _newOffsetX further left and
// _newScale times bigger (see HeldControlJump).
class ToggleButtonAnimation : public HeldControlJump {
public:
    // The toggle it animates (set by the scene).
    AnimatingToggle* _toggleButton = nullptr;
    // Scale factor while held, on all three axes.
    float _newScale = 1.0f;
    // Leftward shift while held, in the object's local units.
    float _newOffsetX = 0.0f;

    // Listens to the toggle's press and release.
    void Wake() override;

private:
    float HeldScale() const override { return _newScale; }
    float HeldOffsetX() const override { return _newOffsetX; }
};

}  // namespace game
