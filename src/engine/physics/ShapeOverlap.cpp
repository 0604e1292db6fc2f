// SPDX-License-Identifier: MIT
// Box and sphere overlap tests: closest points for spheres, separating axes for two boxes.
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Edge pairs closer to parallel than this give no axis of their own (the faces cover them).
constexpr float kParallel = 1e-6f;
// Shapes that merely touch do not overlap: the ball rolling in its lane grazes the
// bricks of the next lanes exactly, and must not hit them.
constexpr float kTouch = 1e-5f;

bool BoxBox(const ShapeGeom& a, const ShapeGeom& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // The faces of a, then the faces of b.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) >= ea[i] + rb - kTouch) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) >= ra + eb[j] - kTouch) return false;
    }
    // The nine edge-by-edge axes.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            // The axis a_i × b_j is not of unit length: scale the touch slack with it.
            const float length = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (length < kParallel) continue;
            if (std::abs(tl) >= ra + rb - kTouch * length) return false;
        }
    }
    return true;
}

}  // namespace

ShapeGeom ShapeOverlap::Of(const Collider& collider) {
    ShapeGeom g;
    g.shape = collider.Shape();
    g.center = collider.WorldCenter();
    switch (g.shape) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            g.axes = glm::mat3_cast(box.WorldRotation());
            g.halfExtents = box.WorldHalfExtents();
            break;
        }
        case ColliderShape::Sphere:
            g.radius = static_cast<const SphereCollider&>(collider).WorldRadius();
            break;
    }
    return g;
}

glm::vec3 ShapeOverlap::ClosestPoint(const ShapeGeom& a, const glm::vec3& point) {
    switch (a.shape) {
        case ColliderShape::Box: {
            const glm::vec3 d = point - a.center;
            glm::vec3 result = a.center;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float along = glm::dot(d, a.axes[i]);
                const float clamped = glm::clamp(along, -a.halfExtents[i], a.halfExtents[i]);
                inside = inside && along == clamped;
                result += clamped * a.axes[i];
            }
            // Exactly the point when inside, so callers can tell inside from near.
            return inside ? point : result;
        }
        case ColliderShape::Sphere: {
            const glm::vec3 d = point - a.center;
            const float distance = glm::length(d);
            if (distance <= a.radius) return point;
            return a.center + d * (a.radius / distance);
        }
    }
    return point;
}

bool ShapeOverlap::TestSphere(const ShapeGeom& a, const glm::vec3& center, float radius) {
    const glm::vec3 d = ClosestPoint(a, center) - center;
    const float d2 = glm::dot(d, d);
    if (d2 == 0.0f) return true;  // the centre is inside
    const float reach = radius - kTouch;
    return reach > 0.0f && d2 < reach * reach;
}

bool ShapeOverlap::TestSegment(const ShapeGeom& a, const glm::vec3& from, const glm::vec3& to) {
    switch (a.shape) {
        case ColliderShape::Box: {
            // Slabs in the box's own axes: the part of the segment inside all three.
            float enter = 0.0f, leave = 1.0f;
            for (int i = 0; i < 3; ++i) {
                const float start = glm::dot(from - a.center, a.axes[i]);
                const float along = glm::dot(to - from, a.axes[i]);
                const float half = a.halfExtents[i] - kTouch;
                if (half <= 0.0f) return false;
                if (std::abs(along) < 1e-12f) {
                    if (std::abs(start) >= half) return false;
                    continue;
                }
                float t0 = (-half - start) / along, t1 = (half - start) / along;
                if (t0 > t1) std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
                if (enter >= leave) return false;
            }
            return true;
        }
        case ColliderShape::Sphere: {
            // The segment's point nearest the centre, kept on the segment.
            const glm::vec3 d = to - from;
            const float length2 = glm::dot(d, d);
            const float t = length2 > 0.0f ? glm::clamp(glm::dot(a.center - from, d) / length2, 0.0f, 1.0f) : 0.0f;
            const glm::vec3 gap = from + d * t - a.center;
            const float reach = a.radius - kTouch;
            return reach > 0.0f && glm::dot(gap, gap) < reach * reach;
        }
    }
    return false;
}

bool ShapeOverlap::Test(const ShapeGeom& a, const ShapeGeom& b) {
    switch (a.shape) {
        case ColliderShape::Sphere:
            return TestSphere(b, a.center, a.radius);
        case ColliderShape::Box:
            switch (b.shape) {
                case ColliderShape::Sphere:
                    return TestSphere(a, b.center, b.radius);
                case ColliderShape::Box:
                    return BoxBox(a, b);
            }
    }
    return false;
}

}  // namespace engine
