// SPDX-License-Identifier: MIT
// Makes a toggle jump while it is held: shifted left and scaled, back at the release.
#include "game/screens/ToggleButtonAnimation.h"

#include "game/screens/AnimatingToggle.h"

namespace game {

void ToggleButtonAnimation::Wake() { Follow(_toggleButton->onPointerDown, _toggleButton->onPointerUp); }

}  // namespace game
