// SPDX-License-Identifier: MIT
// Sphere collider: world radius and the closest point on the ball.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

// Keeps a sphere's local radius and leaves the closest-point geometry to ShapeOverlap.
std::unique_ptr<Component> SphereCollider::Clone() const {
    return std::unique_ptr<Component>(new SphereCollider(*this));
}

void SphereCollider::SetRadius(float radius) {
    // Clamped before the comparison, so −1 on a sphere already at 0 counts as no change and
    // ShapeChanged is not called.
    radius = radius < 0.0f ? 0.0f : radius;
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(GetTransform().LossyScale());
    // Radius 0.5 under scale (1, −3, 2) gives 1.5; a mirrored axis counts by its size.
    return _radius * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& point) const {
    return ShapeOverlap::ClosestPoint(ShapeOverlap::Of(*this), point);
}

}  // namespace engine
