// SPDX-License-Identifier: MIT
// Opens web addresses in the system's browser through SDL.
#include "platform/sdl/SdlUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL.h>

#include "engine/Log.h"
#include "platform/Device.h"

namespace platform {

namespace {

// A refused link in the log: printable, and cut.
std::string ShownLink(std::string_view url) {
    std::string out;
    for (const char c : url.substr(0, 120)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7f) ? '?' : c;
    }
    return url.size() > 120 ? out + "..." : out;
}

}  // namespace

bool SdlUrlOpener::IsAllowedLink(std::string_view url) {
    const auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("mailto:")) return false;
    // Bytes from 0x80 up pass. A zero byte is refused, so c_str() in OpenUrl cannot cut an
    // accepted link short.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void SdlUrlOpener::OpenUrl(std::string_view url) {
    const std::string link(url);
    // A page of the game's own site (the browser's privacy page) opens as well.
    if (!IsAllowedLink(url) && !IsOwnSiteLink(url)) {
        engine::Log::Warn("Refused to open the link " + ShownLink(url) + ": only https: and mailto: links are opened");
        return;
    }
    if (!_opensLinks) {
        engine::Log::Info("Not opening the link " + link + ": the game has no window");
        return;
    }
    if (SDL_OpenURL(link.c_str()) != 0) engine::Log::Warn("Could not open the link " + link + ": " + SDL_GetError());
}

}  // namespace platform
