// SPDX-License-Identifier: MIT
// The camera shake while the camera moves fast.
#include "game/ball/CameraShake.h"

namespace game {

void CameraShake::Enable() { SetEnabled(true); }

void CameraShake::Disable() {
    SetEnabled(false);
    StopAllRoutines();
}

}  // namespace game
