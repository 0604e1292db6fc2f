// SPDX-License-Identifier: MIT
// Bounds of the random factor that scatters one kind of straight stretch.
#pragma once

namespace game {

// A uniform random factor is drawn between Start and End, both included.
struct ScatterPercengates {
    // Lower bound of the factor.
    float Start = 1.0f;
    // Upper bound of the factor.
    float End = 1.0f;
};

}  // namespace game
