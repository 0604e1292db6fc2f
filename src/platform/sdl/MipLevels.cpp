// SPDX-License-Identifier: MIT
// The smaller levels of a texture, worked out on the CPU.
#include "platform/sdl/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace platform {

// Builds one smaller image from a larger one, channel by channel: each output pixel blends a pair
// in the upper row, a pair in the lower row, then the two results.
std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    // A side of 1 gets step 0, so both samples of a pair are the same pixel and half returns it
    // unchanged; no read leaves the image.
    const int stepX = width > 1 ? 1 : 0, stepY = height > 1 ? 1 : 0;
    // Halfway between two values, rounded half up, as a bilinear filter of 8-bit channels gives it.
    const auto half = [](int a, int b) { return a + (((b - a) * 128 + 128) >> 8); };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels));
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                                           static_cast<std::size_t>(channels) +
                                       static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const int x0 = x * (1 + stepX), y0 = y * (1 + stepY);
                const int top = half(at(x0, y0, c), at(x0 + stepX, y0, c));
                // Rounding happens per row and again here, so the order matters: rows 0, 1 and 0,
                // 0 give 1 and 0, then 1, where one rounded mean of all four would give 0.
                const int mean = half(top, half(at(x0, y0 + stepY, c), at(x0 + stepX, y0 + stepY, c)));
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                        static_cast<std::size_t>(channels) +
                    static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(mean);
            }
    return out;
}

}  // namespace platform
