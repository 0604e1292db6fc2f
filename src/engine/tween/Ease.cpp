// SPDX-License-Identifier: MIT
// The classic Penner easing equations.
#include "engine/tween/Ease.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InSine:
            return 1.0f - std::cos(t * glm::half_pi<float>());
        case Ease::OutSine:
            return std::sin(t * glm::half_pi<float>());
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            {
                const float u = 2.0f * t - 2.0f;
                return 0.5f * u * u * u + 1.0f;
            }
        case Ease::InBack: {
            constexpr float s = 1.70158f;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBounce: {
            constexpr float n = 7.5625f;
            constexpr float d = 2.75f;
            if (t < 1.0f / d) return n * t * t;
            if (t < 2.0f / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
