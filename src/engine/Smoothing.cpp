// SPDX-License-Identifier: MIT
// Critically damped spring approximated by a rational polynomial of the step.
#include "engine/Smoothing.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 SmoothTowards(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                        float step) {
    if (step == 0.0f) return current;
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float x = omega * step;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * step;
    velocity = (velocity - omega * temp) * e;
    glm::vec3 out = target + (change + temp) * e;
    // Never pass the target.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = glm::vec3(0.0f);
    }
    return out;
}

}  // namespace engine
