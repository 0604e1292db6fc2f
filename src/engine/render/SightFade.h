// SPDX-License-Identifier: MIT
// How see-through a brick is drawn when it comes between the camera and what it follows.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The fading of bricks in the way of the view: a brick that the line from the camera to
// its target (the followed object's centre) passes through is drawn at `onLine` opacity,
// rising smoothly to opaque at `clearance` units from the line; a brick nearer the camera
// than `nearClear` fades out, to nothing at `nearGone`. Bricks are unit cubes placed by
// their model matrix (rotation and scale included); distances are to the box itself.
// Defaults leave everything opaque.
struct SightFade {
    float onLine = 1.0f;
    float clearance = 0.0f;
    float nearClear = 0.0f;
    float nearGone = 0.0f;

    // Opacity, 0..1, of a unit cube placed by `model`, seen from `eye` looking at `target`.
    float Opacity(const glm::vec3& eye, const glm::vec3& target, const glm::mat4& model) const;

    // Distance from a unit cube placed by `model` to a point, and to the segment a..b.
    static float BoxDistance(const glm::mat4& model, const glm::vec3& point);
    static float BoxSegmentDistance(const glm::mat4& model, const glm::vec3& a, const glm::vec3& b);
};

}  // namespace engine
