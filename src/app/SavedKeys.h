// SPDX-License-Identifier: MIT
// Every key the game keeps in the preferences, with its default and the values it accepts.
#pragma once

#include <vector>

#include "engine/Prefs.h"

namespace app {

// One line per stored key; a value outside its range is treated as a damaged save.
std::vector<engine::PrefsKey> SavedKeys();

}  // namespace app
