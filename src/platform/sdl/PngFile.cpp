// SPDX-License-Identifier: MIT
// Reads and writes RGBA pictures as PNG files (screenshots and their checks).
#include "platform/sdl/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

// Passes RGBA pictures to and from stb; Write refuses a picture whose buffer does not hold exactly
// four bytes per pixel, as stb reads by the given size alone.
bool PngFile::Write(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4))
        return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool PngFile::Read(const std::string& path, RgbaImage& out) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb expand any picture to RGBA; channels only receives the file's own count. On
    // failure out keeps its old content.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(data);
    return true;
}

}  // namespace platform
