// SPDX-License-Identifier: MIT
// A sphere-shaped collider: centre and radius in the object's local space.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `Radius()` (local units, scaled by the largest axis of the transform's
// scale) around the centre.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius) {}

    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    // Radius in local units, 0 or more. Default 0.5 (a sphere of diameter 1).
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    // Radius in world units (radius × the largest |lossy scale| component).
    float WorldRadius() const;

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    // Copies centre, radius, trigger flag and material.
    std::unique_ptr<Component> Clone() const override;

protected:
    SphereCollider(const SphereCollider& other) = default;

private:
    float _radius = 0.5f;
};

}  // namespace engine
