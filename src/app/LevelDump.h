// SPDX-License-Identifier: MIT
// The levels a scene has built, as one JSON object (for tools and tests).
#pragma once

#include <string>

namespace app {

struct GameWorld;

// Both levels' layout, timing, safe path and theme, and the hazards placed.
std::string DumpLevel(const GameWorld& world);

}  // namespace app
