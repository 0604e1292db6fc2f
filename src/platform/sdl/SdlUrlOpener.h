// SPDX-License-Identifier: MIT
// Opens web addresses in the system's browser through SDL.
#pragma once

#include <string_view>

#include "game/common/IUrlOpener.h"

namespace platform {

// Hands links to SDL, which asks the desktop to open them; no shell is involved. Only web
// pages over https and mail links are opened: any other scheme (a local file, a program's
// own scheme) and any link with spaces or control characters is refused and reported in
// the development log, as is a link the system cannot open.
class SdlUrlOpener final : public game::IUrlOpener {
public:
    void OpenUrl(std::string_view url) override;

    // Whether the game may hand this link to the desktop.
    static bool IsAllowedLink(std::string_view url);
};

}  // namespace platform
