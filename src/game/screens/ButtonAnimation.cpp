// SPDX-License-Identifier: MIT
// Makes a button jump while it is held: shifted left and scaled, back at the release.
#include "game/screens/ButtonAnimation.h"

#include "game/screens/AnimatingButton.h"

namespace game {

void ButtonAnimation::Wake() { Follow(_button->onPointerDown, _button->onPointerUp); }

}  // namespace game
