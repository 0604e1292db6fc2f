// SPDX-License-Identifier: MIT
// The six planes of what a camera sees, for leaving out objects that cannot show.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A view volume taken from a projection × view matrix. A test is conservative: a sphere
// that may touch the volume counts as seen, so nothing at the window's edges goes missing.
class ViewFrustum {
public:
    ViewFrustum() = default;
    // The volume of clip space (−w ≤ x, y, z ≤ w) seen through `projectionView`.
    explicit ViewFrustum(const glm::mat4& projectionView);

    // Whether a sphere of `radius` around `center` (world space) may be seen.
    bool MaySee(const glm::vec3& center, float radius) const;

    // Radius of a sphere around a unit mesh's pivot that holds the whole mesh, given the
    // largest scale of its model matrix's axes.
    static float BoundingRadius(const glm::mat4& model, float unitRadius);

private:
    // Each plane as (normal, offset) with a unit normal pointing inside.
    std::array<glm::vec4, 6> _planes{};
    bool _valid = false;
};

}  // namespace platform
