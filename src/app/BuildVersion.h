// SPDX-License-Identifier: MIT
// The version of this build of the game.
#pragma once

namespace app {

// The project's version, followed by `git describe` in brackets in builds from a
// checkout ("0.1 (ad3feab)"); written by the build.
const char* BuildVersion();

}  // namespace app
