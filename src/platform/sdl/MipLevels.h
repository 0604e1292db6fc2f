// SPDX-License-Identifier: MIT
// The smaller levels of a texture, worked out on the CPU.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The level below an image of `channels` bytes a pixel: half its width and height (at
// least 1), each pixel the mean of the 2 x 2 pixels above it (of the 2 x 1 or 1 x 2 where
// a side is already 1), taken as a bilinear filter of 8-bit channels takes it halfway
// between them: the mean of each row's pair, rounded half up, then of the two rows'. That
// is what Mesa's software renderer makes of its own mip levels, to the step. Only for
// sides that are powers of two, where every pixel of the level above falls in exactly one
// pixel of this one.
std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

// Whether both sides are powers of two.
inline bool PowersOfTwo(int width, int height) {
    return width > 0 && height > 0 && (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

}  // namespace platform
