// SPDX-License-Identifier: MIT
// On every pool copy: tells its entry when the copy is given back and when it is borrowed.
#include "game/level/PooledCopy.h"

#include "game/level/FreeCopies.h"

namespace game {

void PooledCopy::OnEnable() {
    if (_marks) _marks->Mark(_index, false);
}

void PooledCopy::OnDisable() {
    if (_marks) _marks->Mark(_index, true);
}

}  // namespace game
