// SPDX-License-Identifier: MIT
// Opens web addresses in the system's browser through SDL.
#pragma once

#include <string_view>

#include "game/common/IUrlOpener.h"

namespace platform {

// Hands links to SDL, which asks the desktop to open them; no shell is involved. A link
// the system cannot open is reported in the development log.
class SdlUrlOpener final : public game::IUrlOpener {
public:
    void OpenUrl(std::string_view url) override;
};

}  // namespace platform
