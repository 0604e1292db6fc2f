// SPDX-License-Identifier: MIT
// The six planes of what a camera sees, for leaving out objects that cannot show.
#include "platform/sdl/ViewFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

ViewFrustum::ViewFrustum(const glm::mat4& projectionView) {
    // Rows of the matrix: a point is inside where row3·p ± rowN·p ≥ 0 for N = 0, 1, 2.
    const auto row = [&](int r) {
        return glm::vec4(projectionView[0][r], projectionView[1][r], projectionView[2][r], projectionView[3][r]);
    };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    const glm::vec4 planes[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
    _valid = true;
    for (std::size_t i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        // A degenerate matrix gives no usable plane: then everything counts as seen.
        if (!(length > 1e-12f) || !std::isfinite(length)) {
            _valid = false;
            return;
        }
        _planes[i] = planes[i] / length;
    }
}

bool ViewFrustum::MaySee(const glm::vec3& center, float radius) const {
    if (!_valid) return true;
    const glm::vec4 p(center, 1.0f);
    for (const glm::vec4& plane : _planes)
        if (glm::dot(plane, p) < -radius) return false;
    return true;
}

float ViewFrustum::BoundingRadius(const glm::mat4& model, float unitRadius) {
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return scale * unitRadius;
}

}  // namespace platform
