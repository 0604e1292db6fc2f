// SPDX-License-Identifier: MIT
// Critically damped smoothing of a vector towards a moving target (camera follow).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Moves current towards target over about smoothTime seconds without overshooting;
// velocity carries over between calls. With step 0 the current position and the
// velocity come back unchanged.
glm::vec3 SmoothTowards(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                        float step);

}  // namespace engine
