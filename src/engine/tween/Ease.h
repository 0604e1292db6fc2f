// SPDX-License-Identifier: MIT
// Easing curves of the tweening layer: the classic Penner set the game's animations use.
#pragma once

#include <string_view>

namespace engine {

// Shape of a tween's progress over one loop.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InSine,
    OutSine,
    InOutCubic,
    InBack,
    OutBounce,
};

// Eased progress at t (0 at the start of a loop, 1 at its end). InBack dips below 0 on
// the way; every curve gives 0 at t = 0 and 1 at t = 1.
float EaseValue(Ease ease, float t);

// Name of an easing as scene data writes it ("Linear", "InQuad", ...).
std::string_view EaseName(Ease ease);

// Reads a name written by EaseName; false (and `out` untouched) for any other text.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
