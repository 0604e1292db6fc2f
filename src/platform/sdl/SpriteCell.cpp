// SPDX-License-Identifier: MIT
// How far inside its atlas cell a sprite's picture is read, worked out once a sprite.
#include "platform/sdl/SpriteCell.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

glm::vec4 SpriteCell(const glm::mat4& model, const glm::mat4& viewProjection, glm::ivec2 viewport,
                     const glm::vec4& uvRect, float atlasSize) {
    const glm::vec4 cell = uvRect + glm::vec4(-0.5f, -0.5f, 0.5f, 0.5f) / atlasSize;
    // Clip space along the quad's two sides and at its centre.
    const glm::vec4 along = viewProjection * model[0], up = viewProjection * model[1];
    const glm::vec4 centre = viewProjection * model[3];
    const glm::vec2 half = glm::vec2(viewport) * 0.5f;
    // Texture units per unit of the quad's sides (v runs down the quad).
    const float uSide = uvRect.z - uvRect.x, vSide = -(uvRect.w - uvRect.y);
    float footprint = 0.0f;
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                                   glm::vec2(-0.5f, 0.5f)}) {
        const glm::vec4 c = centre + along * corner.x + up * corner.y;
        if (c.w <= 1e-4f) continue;  // behind the eye: clipped away
        // Window pixels per unit of each side, at this corner.
        const float w2 = c.w * c.w;
        const float xs = half.x * (along.x * c.w - c.x * along.w) / w2;
        const float ys = half.y * (along.y * c.w - c.y * along.w) / w2;
        const float xt = half.x * (up.x * c.w - c.x * up.w) / w2;
        const float yt = half.y * (up.y * c.w - c.y * up.w) / w2;
        const float det = xs * yt - xt * ys;
        if (std::abs(det) < 1e-12f) continue;  // seen edge on: no pixels to speak of
        // Sides per window pixel along x and along y, then texture units.
        const glm::vec2 perX{uSide * yt / det, vSide * -ys / det};
        const glm::vec2 perY{uSide * -xt / det, vSide * xs / det};
        footprint = std::max({footprint, glm::length(perX), glm::length(perY)});
    }
    const float texels = std::max(footprint * atlasSize, 1.0f);
    const float margin = 0.5f * std::exp2(std::ceil(std::log2(texels))) / atlasSize;
    const glm::vec2 middle = 0.5f * (glm::vec2(cell.x, cell.y) + glm::vec2(cell.z, cell.w));
    return {std::min(cell.x + margin, middle.x), std::min(cell.y + margin, middle.y),
            std::max(cell.z - margin, middle.x), std::max(cell.w - margin, middle.y)};
}

}  // namespace platform
