// SPDX-License-Identifier: MIT
// Box collider: world size and the closest point on the box.
#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

std::unique_ptr<Component> BoxCollider::Clone() const {
    return std::unique_ptr<Component>(new BoxCollider(*this));
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return 0.5f * glm::abs(_size) * glm::abs(GetTransform().LossyScale());
}

glm::quat BoxCollider::WorldRotation() const {
    return GetTransform().Rotation();
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& point) const {
    return ShapeOverlap::ClosestPoint(ShapeOverlap::Of(*this), point);
}

}  // namespace engine
