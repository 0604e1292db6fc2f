// SPDX-License-Identifier: MIT
// Outside text made safe to show on a terminal: escaped and cut.
#include "engine/ShownText.h"

#include <cstdio>

namespace engine {

std::string ShownText(std::string_view text, std::size_t maxChars) {
    std::string out;
    const std::size_t shown = text.size() < maxChars ? text.size() : maxChars;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace engine
