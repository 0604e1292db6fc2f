// SPDX-License-Identifier: MIT
// An axis-aligned rectangle of the user interface, by its two corners.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Rectangle from min to max corner (min ≤ max on both axes when well formed).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Whether the point lies inside or on the border.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace engine
