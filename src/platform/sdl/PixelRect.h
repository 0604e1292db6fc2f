// SPDX-License-Identifier: MIT
// A rectangle of window pixels, as the GL backend redraws and keeps parts of a frame.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform {

// Window pixels [min, max) the way GL counts them: from the bottom left corner, rows
// going up. Empty when it holds no pixel.
struct PixelRect {
    glm::ivec2 min{0}, max{0};

    static PixelRect Whole(glm::ivec2 viewport) { return {{0, 0}, viewport}; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(max.x - min.x) * (max.y - min.y); }
    // Grows to hold `other` as well (the smallest rectangle around both).
    void Include(const PixelRect& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    // What of it lies inside the viewport.
    PixelRect Within(glm::ivec2 viewport) const {
        PixelRect r{glm::max(min, glm::ivec2(0)), glm::min(max, viewport)};
        return r.Empty() ? PixelRect{} : r;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace platform
