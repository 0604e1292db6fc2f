// SPDX-License-Identifier: MIT
// The smaller levels of a texture made on the CPU: each pixel the mean of the pixels above
// it (each row's pair, then the two rows, rounded half up), rows and columns of one pixel
// halved along the other side only.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/MipLevels.h"

namespace {

using platform::HalveImage;

TEST(MipLevels, EachPixelIsTheRoundedMeanOfThePixelsAboveIt) {
    const struct {
        const char* what;
        int width, height, channels;
        std::vector<std::uint8_t> pixels, want;
    } cases[] = {
        {"2 x 2 to one, rounded half up", 2, 2, 1, {0, 1, 1, 1}, {1}},
        {"each row's pair rounded first", 2, 2, 1, {0, 1, 0, 1}, {1}},
        {"rounded twice: a quarter comes out whole", 2, 2, 1, {0, 0, 0, 1}, {1}},
        {"a mean that is whole", 2, 2, 1, {10, 20, 30, 40}, {25}},
        {"4 x 2: two pixels side by side", 4, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}, {0, 255}},
        {"a row one pixel high halves its width only", 4, 1, 1, {10, 20, 200, 201}, {15, 201}},
        {"a column one pixel wide halves its height only", 1, 4, 1, {0, 3, 100, 100}, {2, 100}},
        {"channels kept apart", 2, 2, 4, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0}, {128, 0, 128, 128}},
        {"one pixel stays itself", 1, 1, 2, {7, 9}, {7, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HalveImage(c.pixels, c.width, c.height, c.channels), c.want) << c.what;
}

TEST(MipLevels, PowersOfTwoOnly) {
    EXPECT_TRUE(platform::PowersOfTwo(1024, 1024));
    EXPECT_TRUE(platform::PowersOfTwo(2048, 1));
    EXPECT_FALSE(platform::PowersOfTwo(1000, 1024));
    EXPECT_FALSE(platform::PowersOfTwo(1024, 3));
    EXPECT_FALSE(platform::PowersOfTwo(0, 8));
}

}  // namespace
