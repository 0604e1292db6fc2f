// SPDX-License-Identifier: MIT
// How far inside its atlas cell a sprite's picture is read, worked out once a sprite.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// The rectangle of the atlas (min u, min v, max u, max v) a sprite's samples keep inside.
// A minified picture is read from a coarser mip level, where a sample near its cell's edge
// blends in the neighbouring picture and shows as a hairline along the quad's edge; so the
// samples keep half a texel of the coarsest level any pixel of the quad reads inside the
// cell (the cell is the picture's rectangle `uvRect` and half a texel more all around).
// `model` places the unit quad (-0.5..0.5 in x and y, u along x, v down y) in the world;
// the level comes from the texture step a window pixel at its corners, the largest there.
glm::vec4 SpriteCell(const glm::mat4& model, const glm::mat4& viewProjection, glm::ivec2 viewport,
                     const glm::vec4& uvRect, float atlasSize);

}  // namespace platform
