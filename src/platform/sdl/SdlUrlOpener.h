// SPDX-License-Identifier: MIT
// Opens web addresses in the system's browser through SDL.
#pragma once

#include <string_view>

#include "game/common/IUrlOpener.h"

namespace platform {

// Hands links to SDL, which asks the desktop to open them; no shell is involved. Only web
// pages over https and mail links are opened: any other scheme (a local file, a program's
// own scheme) and any link with spaces or control characters is refused and reported in
// the development log, as is a link the system cannot open. Links reach the desktop only
// while the game has a window: a run without one (the bot, tests, a build machine) must not
// start anything on the machine, so it writes the link it would open to the log instead.
class SdlUrlOpener final : public game::IUrlOpener {
public:
    void OpenUrl(std::string_view url) override;

    // On once a window is open (off at first).
    void SetOpensLinks(bool opens) { _opensLinks = opens; }

    // Whether the game may hand this link to the desktop.
    static bool IsAllowedLink(std::string_view url);

private:
    bool _opensLinks = false;
};

}  // namespace platform
