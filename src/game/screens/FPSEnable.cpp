// SPDX-License-Identifier: MIT
// The switch that shows and hides the frame-rate panel.
#include "game/screens/FPSEnable.h"

#include "engine/SceneObject.h"

namespace game {

void FPSEnable::ReversVisibility() { _fpsPanel->SetActive(!_fpsPanel->ActiveSelf()); }

}  // namespace game
