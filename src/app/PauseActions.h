// SPDX-License-Identifier: MIT
// What the pause screen may do to the game beyond stopping it.
#pragma once

namespace app {

struct GameWorld;

// "Restart level": the run in play counts as lost and the level is laid out again, leaving
// what a death and a replay leave (best score kept, the second chance back, the attempt's
// report closed, same level with new stretches, score cleared), without the explosion or
// the game-over screen; a running fever ends first. Only while the ball is in
// play (rolling or stopped, not dying, the level not won); otherwise nothing happens and
// the result is false, since a death, a win or a screen on top has its own way on.
bool RestartLevel(GameWorld& world);

// Whether a level is in play, the only time "Restart level" may be offered.
bool LevelInPlay(const GameWorld& world);

}  // namespace app
