// SPDX-License-Identifier: MIT
// Images: clamped fill amount and which part of the rectangle a fill covers.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::FillCovers(glm::vec2 relative) const {
    switch (_type) {
        case ImageType::Simple:
            return true;
        case ImageType::Filled:
            break;
    }
    if (_fillAmount <= 0.0f) return false;
    if (_fillAmount >= 1.0f) return true;
    switch (_fillMethod) {
        case FillMethod::Horizontal:
            return relative.x <= _fillAmount;
        case FillMethod::Vertical:
            return relative.y <= _fillAmount;
        case FillMethod::Radial360: {
            // Turn from straight down, clockwise as seen on screen (down, left, up, right).
            const glm::vec2 d = relative - glm::vec2(0.5f);
            float turn = std::atan2(-d.x, -d.y);
            if (turn < 0.0f) turn += glm::two_pi<float>();
            return turn / glm::two_pi<float>() <= _fillAmount;
        }
    }
    return true;
}

}  // namespace engine
