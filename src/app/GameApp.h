// SPDX-License-Identifier: MIT
// The program: loads the data, assembles the scene and runs it in a window or headless.
#pragma once

#include "app/Options.h"

namespace app {

// Runs the game as the options ask; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
