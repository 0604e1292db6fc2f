// SPDX-License-Identifier: MIT
// Fading of bricks in the way of the view: distances from boxes to points and segments.
#include "engine/render/SightFade.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

float Smooth(float edge0, float edge1, float x) {
    if (edge1 <= edge0) return x <= edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A box as its centre, unit axes and half extents, from the model matrix of a unit cube.
struct Box {
    glm::vec3 centre;
    glm::vec3 axis[3];
    glm::vec3 half;

    explicit Box(const glm::mat4& model) : centre(model[3]) {
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 column(model[i]);
            const float length = glm::length(column);
            axis[i] = length > 1e-8f ? column / length : glm::vec3(0.0f);
            half[i] = 0.5f * length;
        }
    }

    float Distance(const glm::vec3& point) const {
        const glm::vec3 d = point - centre;
        glm::vec3 outside{0.0f};
        for (int i = 0; i < 3; ++i) outside[i] = std::max(std::fabs(glm::dot(d, axis[i])) - half[i], 0.0f);
        return glm::length(outside);
    }
};

// Whether the box lies at least `margin` from the segment a..b for sure: its centre is
// farther from the segment than the box's half diagonal plus the margin. Most bricks are,
// and they skip the search.
bool FarFromSegment(const glm::mat4& model, const glm::vec3& a, const glm::vec3& b, float margin) {
    const glm::vec3 centre(model[3]);
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(centre - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 away = centre - (a + ab * t);
    const float reach = 0.5f * glm::length(glm::vec3(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                                     glm::length(glm::vec3(model[2])))) + margin;
    return glm::dot(away, away) > reach * reach;
}

}  // namespace

float SightFade::BoxDistance(const glm::mat4& model, const glm::vec3& point) {
    return Box(model).Distance(point);
}

float SightFade::BoxSegmentDistance(const glm::mat4& model, const glm::vec3& a, const glm::vec3& b, float* along) {
    const Box box(model);
    // The distance from a convex box to the points of a segment is convex along it, so a
    // golden-section search finds its least value; 30 steps narrow the range 1e-6 times.
    constexpr float kRatio = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float t1 = hi - kRatio * (hi - lo), t2 = lo + kRatio * (hi - lo);
    float d1 = box.Distance(a + (b - a) * t1), d2 = box.Distance(a + (b - a) * t2);
    for (int step = 0; step < 30 && d1 > 0.0f && d2 > 0.0f; ++step) {
        if (d1 <= d2) {
            hi = t2;
            t2 = t1;
            d2 = d1;
            t1 = hi - kRatio * (hi - lo);
            d1 = box.Distance(a + (b - a) * t1);
        } else {
            lo = t1;
            t1 = t2;
            d1 = d2;
            t2 = lo + kRatio * (hi - lo);
            d2 = box.Distance(a + (b - a) * t2);
        }
    }
    float best = d1, at = t1;
    if (d2 < best) best = d2, at = t2;
    const float da = box.Distance(a), db = box.Distance(b);
    if (da < best) best = da, at = 0.0f;
    if (db < best) best = db, at = 1.0f;
    if (along) *along = at;
    return best;
}

float SightFade::Opacity(const glm::vec3& eye, const glm::vec3& target, const glm::mat4& model,
                         SightFadeReach reach) const {
    if (reach == SightFadeReach::None) return 1.0f;
    const float radius = reach == SightFadeReach::Outline ? targetRadius : 0.0f;
    float opacity = 1.0f;
    if (onLine < 1.0f && !FarFromSegment(model, eye, target, radius + clearance)) {
        float along = 0.0f;
        const float d = BoxSegmentDistance(model, eye, target, &along);
        // The cone to the target's outline widens from the camera to the target; what lies
        // beyond the target's centre is behind it and hides nothing of it.
        const float inner = along < 1.0f ? radius * along : 0.0f;
        opacity = onLine + (1.0f - onLine) * Smooth(inner, inner + clearance, d);
    }
    if (nearClear > 0.0f) opacity *= Smooth(nearGone, nearClear, BoxDistance(model, eye));
    return opacity;
}

}  // namespace engine
