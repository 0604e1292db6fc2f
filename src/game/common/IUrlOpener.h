// SPDX-License-Identifier: MIT
// What the game needs from the system to show a web page: open a link in the browser.
#pragma once

#include <string_view>

namespace game {

// Opens web addresses in the system's browser; implemented by the platform, faked by tests.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands the address to the system's browser and returns at once.
    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace game
