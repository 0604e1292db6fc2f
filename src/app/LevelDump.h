// SPDX-License-Identifier: MIT
// The levels a scene has built, as one JSON object (for tools and tests).
#pragma once

#include <string>

namespace app {

struct GameWorld;

// Both levels' parameters, layout, safe path and hazards, and the theme.
std::string DumpLevel(const GameWorld& world);

}  // namespace app
