// SPDX-License-Identifier: MIT
// How see-through a brick is drawn when it comes between the camera and what it follows.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How far around the line of sight a brick fades (see SightFade).
enum class SightFadeReach {
    None,     // never: drawn as it stands
    Line,     // where the line to the target's centre passes through it
    Outline,  // that, and anywhere in front of the target within its outline
};

// The fading of bricks in the way of the view: a brick that comes between the camera and
// its target (the followed object, `targetRadius` in size) is drawn at `onLine` opacity:
// one that the line from the camera to the target's centre passes through, or that lies
// in front of the target within the cone from the camera to its outline. Opacity rises
// smoothly to opaque `clearance` units farther out. A brick nearer the camera than
// `nearClear` fades out, to nothing at `nearGone`. Bricks are unit cubes placed by their
// model matrix (rotation and scale included); distances are to the box itself.
// Defaults leave everything opaque.
struct SightFade {
    float onLine = 1.0f;
    float targetRadius = 0.0f;
    float clearance = 0.0f;
    float nearClear = 0.0f;
    float nearGone = 0.0f;

    // Opacity, 0..1, of a unit cube placed by `model`, seen from `eye` looking at `target`,
    // for a brick that fades as far as `reach` (the near-camera fade holds for every reach
    // but None).
    float Opacity(const glm::vec3& eye, const glm::vec3& target, const glm::mat4& model,
                  SightFadeReach reach = SightFadeReach::Outline) const;

    // Distance from a unit cube placed by `model` to a point, and to the segment a..b.
    static float BoxDistance(const glm::mat4& model, const glm::vec3& point);
    // With `along`, also where on the segment (0 at a, 1 at b) the nearest point lies.
    static float BoxSegmentDistance(const glm::mat4& model, const glm::vec3& a, const glm::vec3& b,
                                    float* along = nullptr);
};

}  // namespace engine
