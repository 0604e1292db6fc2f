// SPDX-License-Identifier: MIT
// Which links the game hands to the desktop: web pages over https and mail, nothing else.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlUrlOpener.h"

namespace {

TEST(UrlOpener, OnlyHttpsAndMailLinksWithoutSpacesAreOpened) {
    struct Case {
        std::string link;
        bool allowed;
    };
    const Case cases[] = {
        {"https://brickroll.example/privacy", true},
        {"HTTPS://brickroll.example/privacy", true},
        {"mailto:team@brickroll.example?subject=Hello%20there", true},
        {"https://play.google.com/store/apps/details?id=com.example.brickroll", true},
        {"http://brickroll.example/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"", false},
        {"https://brickroll.example/a b", false},
        {"https://brickroll.example/\n--option", false},
        {std::string("https://brickroll.example/\0x", 28), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SdlUrlOpener::IsAllowedLink(c.link), c.allowed) << c.link;
}

}  // namespace
