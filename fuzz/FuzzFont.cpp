// SPDX-License-Identifier: MIT
// Fuzzes the font loader: any bytes are baked into the atlas or refused with a reason,
// never read outside the file, never crash the rasteriser.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::FontAtlas atlas;
    const bool baked = atlas.Bake(std::string(reinterpret_cast<const char*>(data), size));
    // A refusal always says why
    if (baked != atlas.Error().empty()) std::abort();
    return 0;
}
