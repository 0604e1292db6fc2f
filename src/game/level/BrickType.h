// SPDX-License-Identifier: MIT
// What a cell of the brick grid holds.
#pragma once

namespace game {

// Kind of a grid cell.
enum class BrickType {
    // A wall of breakable bricks that the ball smashes through.
    White = 0,
    // An obstacle brick that stops the ball.
    Black = 1,
};

}  // namespace game
