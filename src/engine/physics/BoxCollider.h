// SPDX-License-Identifier: MIT
// A box-shaped collider: centre and size in the object's local space.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size()` (local units, scaled by the transform) around the centre.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : _size(size) {}

    ColliderShape Shape() const override { return ColliderShape::Box; }

    // Edge lengths in local units; negative components count as positive. Default 1 × 1 × 1.
    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    // Half edge lengths in world units (size × |lossy scale| / 2).
    glm::vec3 WorldHalfExtents() const;
    // The box's world rotation (its object's).
    glm::quat WorldRotation() const;

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    // Copies centre, size, trigger flag and material.
    std::unique_ptr<Component> Clone() const override;

protected:
    BoxCollider(const BoxCollider& other) = default;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
