// SPDX-License-Identifier: MIT
// Exact overlap tests between world-space boxes and spheres, for triggers and queries.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A collider's shape as it stands in the world.
struct ShapeGeom {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};         // columns: the box's local x, y and z in world space
    glm::vec3 halfExtents{0.0f};  // boxes
    float radius = 0.0f;          // spheres
};

// Exact tests. Shapes overlap when they interpenetrate; shapes that only touch (closer
// than 1e-5 units) do not.
class ShapeOverlap {
public:
    // The world shape of a collider, from its transform.
    static ShapeGeom Of(const Collider& collider);
    // Whether two shapes interpenetrate.
    static bool Test(const ShapeGeom& a, const ShapeGeom& b);
    // Whether a shape and a sphere interpenetrate (or the sphere's centre is inside).
    static bool TestSphere(const ShapeGeom& a, const glm::vec3& center, float radius);
    // The point of a shape closest to a world point (the point itself if inside).
    static glm::vec3 ClosestPoint(const ShapeGeom& a, const glm::vec3& point);
    // Whether the segment from `from` to `to` passes through the shape's inside (an end
    // inside counts; a segment that only grazes the surface does not).
    static bool TestSegment(const ShapeGeom& a, const glm::vec3& from, const glm::vec3& to);
};

}  // namespace engine
