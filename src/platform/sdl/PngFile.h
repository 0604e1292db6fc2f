// SPDX-License-Identifier: MIT
// Reads and writes RGBA pictures as PNG files (screenshots and their checks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An RGBA picture, 8 bits a channel, the top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Channel c (0 red .. 3 alpha) of pixel (x, y), x from the left, y from the top.
    std::uint8_t At(int x, int y, int c) const {
        return pixels[static_cast<std::size_t>((y * width + x) * 4 + c)];
    }
};

// PNG files through stb_image_write and stb_image.
class PngFile {
public:
    // Writes the picture whole or not at all; false if the file cannot be written (the
    // reason goes to the log).
    static bool Write(const std::string& path, const RgbaImage& image);
    // The same, with the reason in `error`.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
    // Reads a PNG as RGBA; false if it is missing or not a picture.
    static bool Read(const std::string& path, RgbaImage& out);
};

}  // namespace platform
