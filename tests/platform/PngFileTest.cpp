// SPDX-License-Identifier: MIT
// PNG files written and read back keep every pixel.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/PngFile.h"

namespace {

using platform::PngFile;
using platform::RgbaImage;

TEST(PngFile, RoundTripKeepsPixelsAndOrientation) {
    RgbaImage image{3, 2, {}};
    // The first channel climbs 0, 40, ... 200 and the third falls from 255 to 250, so no two
    // pixels match and a flipped row or swapped channel shows.
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {std::uint8_t(i * 40), 7, std::uint8_t(255 - i), 255});
    // The process id keeps test runs going on at once from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() / ("brickroll_png_roundtrip-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(PngFile::Write(path, image));
    RgbaImage back;
    ASSERT_TRUE(PngFile::Read(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    // Pixel 1 * 3 + 2 = 5 was given 5 * 40 = 200.
    EXPECT_EQ(back.At(2, 1, 0), 200);  // the last pixel of the bottom row
    std::filesystem::remove(path);
}

TEST(PngFile, RefusesWhatItCannotWriteOrRead) {
    // The image itself is complete, so only the path can be refused.
    EXPECT_FALSE(PngFile::Write("/nonexistent/dir/x.png", RgbaImage{1, 1, {0, 0, 0, 255}}));
    // Four bytes where 2 * 2 * 4 = 16 are needed.
    EXPECT_FALSE(PngFile::Write((std::filesystem::temp_directory_path() / "brickroll_bad.png").string(), RgbaImage{2, 2, {0, 0, 0, 255}}));  // too few pixels
    RgbaImage out;
    EXPECT_FALSE(PngFile::Read("/nonexistent/x.png", out));
}

}  // namespace
