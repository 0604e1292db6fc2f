// SPDX-License-Identifier: MIT
// What the pause screen may do to the game beyond stopping it.
#pragma once

namespace app {

struct GameWorld;

// "Restart level": lays the level in play out again, as after a lost run (same level,
// new stretches, score cleared); a running fever ends first. Only while the ball is in
// play (rolling or stopped, not dying, the level not won); otherwise nothing happens and
// the result is false, since a death, a win or a screen on top has its own way on.
bool RestartLevel(GameWorld& world);

}  // namespace app
