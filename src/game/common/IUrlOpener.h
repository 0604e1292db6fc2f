// SPDX-License-Identifier: MIT
// What the game needs to open a link: a web page, a store page or a mail link.
#pragma once

#include <string_view>

namespace game {

// Hands a link to the system, which opens it in the matching application (browser, mail).
// Implemented by the platform without any shell; faked by tests.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens the link; false if the system refused it. Returns at once.
    virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace game
