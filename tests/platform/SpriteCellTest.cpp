// SPDX-License-Identifier: MIT
// How far inside its atlas cell a sprite's picture is read: half a texel of the coarsest
// mip level any of its pixels reads, so no neighbouring picture bleeds into its edges.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <gtest/gtest.h>

#include "platform/sdl/SpriteCell.h"

namespace {

using platform::SpriteCell;

constexpr float Atlas = 1024.0f;
// A picture 128 texels a side, its cell half a texel more all around.
const glm::vec4 Picture{0.25f, 0.5f, 0.375f, 0.625f};
const glm::vec4 Cell = Picture + glm::vec4(-0.5f, -0.5f, 0.5f, 0.5f) / Atlas;
const glm::ivec2 Viewport{400, 400};

// Texels the samples keep from each side of the cell.
glm::vec4 MarginTexels(const glm::vec4& kept) {
    return glm::vec4(kept.x - Cell.x, kept.y - Cell.y, Cell.z - kept.z, Cell.w - kept.w) * Atlas;
}

// Facing the camera, straight on (one world unit is 200 pixels): the margin is half a
// texel of the mip level that many texels a pixel rounds up to, and never below half a
// texel of the picture itself.
TEST(SpriteCell, FacingTheCameraKeepsHalfATexelOfTheLevelItsSizeReads) {
    const struct {
        float pixels;  // the quad's side on screen
        float margin;  // texels from each side of the cell
    } cases[] = {{512.0f, 0.5f}, {128.0f, 0.5f}, {64.0f, 1.0f}, {48.0f, 2.0f}, {32.0f, 2.0f}, {8.0f, 8.0f}};
    for (const auto& c : cases) {
        const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(c.pixels / 200.0f));
        const glm::vec4 m = MarginTexels(SpriteCell(model, glm::mat4(1.0f), Viewport, Picture, Atlas));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(m[i], c.margin, 1e-2f) << c.pixels << " pixels, side " << i;
    }
}

// A picture shown smaller than a texel of its coarsest level would leave no room: it is
// read at the middle of its cell.
TEST(SpriteCell, APictureTooSmallToKeepAMarginIsReadAtItsMiddle) {
    const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f / 200.0f));  // half a pixel: 256 texels a pixel
    const glm::vec4 kept = SpriteCell(model, glm::mat4(1.0f), Viewport, Picture, Atlas);
    const glm::vec2 middle = 0.5f * (glm::vec2(Cell.x, Cell.y) + glm::vec2(Cell.z, Cell.w));
    EXPECT_FLOAT_EQ(kept.x, middle.x);
    EXPECT_FLOAT_EQ(kept.z, middle.x);
    EXPECT_FLOAT_EQ(kept.y, middle.y);
    EXPECT_FLOAT_EQ(kept.w, middle.y);
}

// Lying on the ground ahead of a perspective camera, the far edge is the most minified:
// the margin is the one its pixels need, found here by projecting points a little apart.
TEST(SpriteCell, OnTheGroundTheFarEdgeDecides) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.0f, 0.0f, 8.0f), glm::vec3(0, 1, 0));
    // Two units wide and six long, from 4 to 10 units ahead; the quad's y runs along the track.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 7.0f));
    model = glm::rotate(model, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    model = glm::scale(model, glm::vec3(2.0f, 6.0f, 1.0f));
    const glm::mat4 viewProjection = projection * view;
    const auto pixel = [&](glm::vec2 local) {
        const glm::vec4 c = viewProjection * model * glm::vec4(local, 0.0f, 1.0f);
        return (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(Viewport);
    };
    // Texels a window pixel at the far corner: the quad's sides a pixel (the inverse of the
    // pixels a side, from points a little apart), times the picture's 128 texels a side.
    const float h = 1e-3f;
    const glm::vec2 far{0.5f, 0.5f};
    const glm::vec2 perU = (pixel(far) - pixel(far - glm::vec2(h, 0.0f))) / h;
    const glm::vec2 perV = (pixel(far) - pixel(far - glm::vec2(0.0f, h))) / h;
    const glm::mat2 sides = glm::inverse(glm::mat2(perU, perV));  // columns: a pixel along x, along y
    const float texels = 128.0f * std::max(glm::length(glm::vec2(sides[0][0], sides[0][1])),
                                           glm::length(glm::vec2(sides[1][0], sides[1][1])));
    ASSERT_GT(texels, 1.0f);
    const float expected = 0.5f * std::exp2(std::ceil(std::log2(texels)));
    const glm::vec4 m = MarginTexels(SpriteCell(model, viewProjection, Viewport, Picture, Atlas));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m[i], expected, 1e-2f) << "side " << i;
}

// Part of the quad behind the eye (it is clipped away there): what is in front decides,
// and nothing comes out undefined.
TEST(SpriteCell, CornersBehindTheEyeAreLeftOut) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    model = glm::translate(glm::scale(model, glm::vec3(2.0f, 20.0f, 1.0f)), glm::vec3(0.0f, -0.45f, 1.0f));
    const glm::vec4 kept = SpriteCell(model, projection, Viewport, Picture, Atlas);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(kept[i])) << i;
    EXPECT_GE(kept.x, Cell.x);
    EXPECT_LE(kept.z, Cell.z);
}

}  // namespace
