// SPDX-License-Identifier: MIT
// The per-user data folder, from SDL, or the one given on the command line.
#include "platform/UserFolder.h"

#include <SDL.h>

#include <system_error>

namespace platform {

std::filesystem::path UserDataFolder(const std::string& overridePath, std::string& error) {
    std::filesystem::path folder;
    if (!overridePath.empty()) {
        folder = overridePath;
    } else {
        char* pref = SDL_GetPrefPath("Brickroll", "Brickroll");
        if (!pref) {
            error = std::string("no per-user data folder: ") + SDL_GetError() + "; use --data-dir DIR";
            return {};
        }
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot use the data folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
        return {};
    }
    return folder;
}

}  // namespace platform
