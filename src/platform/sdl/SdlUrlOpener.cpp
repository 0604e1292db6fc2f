// SPDX-License-Identifier: MIT
// Opens web addresses in the system's browser through SDL.
#include "platform/sdl/SdlUrlOpener.h"

#include <string>

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

void SdlUrlOpener::OpenUrl(std::string_view url) {
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) engine::Log::Warn("Could not open the link " + link + ": " + SDL_GetError());
}

}  // namespace platform
