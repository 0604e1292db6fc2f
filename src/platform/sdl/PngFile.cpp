// SPDX-License-Identifier: MIT
// Reads and writes RGBA pictures as PNG files (screenshots and their checks).
#include "platform/sdl/PngFile.h"

#include "engine/Log.h"
#include "engine/OutputFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

// Moves RGBA pictures between memory and PNG files. Writing checks the picture, encodes it in
// memory and hands the bytes to an output file; this form logs the error text that the other
// overload fills in. Reading decodes to four channels.
bool PngFile::Write(const std::string& path, const RgbaImage& image) {
    std::string error;
    if (Write(path, image, error)) return true;
    engine::Log::Error("screenshot: " + error);
    return false;
}

bool PngFile::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // The encoder reads height rows of width * 4 bytes, so the buffer must hold exactly that many.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4)) {
        error = "no picture to write to " + path;
        return false;
    }
    // Encoded in memory, then written through a file that takes its place only when whole.
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4,
                                               &length);
    if (!png) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    engine::OutputFile file;
    // A failed Open skips the write and the commit, but the encoded bytes are still freed below.
    const bool ok = file.Open(path, error) && (file.Write(png, static_cast<std::size_t>(length)), file.Commit(error));
    STBIW_FREE(png);
    return ok;
}

bool PngFile::Read(const std::string& path, RgbaImage& out) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the size below holds
    // whatever channels reports. On failure out keeps its old content.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(data);
    return true;
}

}  // namespace platform
