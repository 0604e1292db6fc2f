// SPDX-License-Identifier: MIT
// The easing formulas and their names in scene data.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
// Turns a loop's linear progress into eased progress and converts curves to and from their names.
// EaseValue is a switch without state that leaves the bounce to a helper. EaseFromName walks a
// table of curves and compares the text with what EaseName gives for each, so a spelling is kept
// in one place.
constexpr float kHalfPi = 1.57079632679f;
// Overshoot of the back ease: the wind-up dips about 10 % below the start.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;

// Four parabolas of equal curvature. The later ones are centred on their span and lifted to reach
// 1 at both ends: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1.0f / kBounceSpan) return kBounceScale * t * t;
    if (t < 2.0f / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

// EaseFromName finds only what is listed here, so a new curve needs an entry besides its switch
// cases.
constexpr Ease kAll[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad, Ease::InSine,
                         Ease::OutSine, Ease::InOutCubic, Ease::InBack,  Ease::OutBounce};
}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half to -1..0: t = 0.75 becomes -0.5 and yields 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * t * t * t + 1.0f;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBounce:
            return "OutBounce";
    }
    return "Linear";
}

bool EaseFromName(std::string_view name, Ease& out) {
    for (Ease e : kAll)
        if (EaseName(e) == name) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace engine
