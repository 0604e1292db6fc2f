// SPDX-License-Identifier: MIT
// The bot's decisions.
#include "app/Autoplay.h"

#include "app/SceneAssembly.h"

namespace app {

void Autoplay::BeforeFrame() { (void)_world; }

}  // namespace app
