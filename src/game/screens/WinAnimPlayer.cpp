// SPDX-License-Identifier: MIT
// The particle effects of a won level.
#include "game/screens/WinAnimPlayer.h"

namespace game {

void WinAnimPlayer::Play() { _isPlaying = true; }

void WinAnimPlayer::Stop() { _isPlaying = false; }

}  // namespace game
