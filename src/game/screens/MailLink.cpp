// SPDX-License-Identifier: MIT
// The feedback mail link: address and subject made safe to travel inside a link.
#include "game/screens/MailLink.h"

namespace game {

std::string MailLink::PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        const bool unreserved = c == '-' || c == '.' || c == '_' || c == '~';
        if (letter || digit || unreserved || keep.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += Hex[byte >> 4];
        out += Hex[byte & 0xF];
    }
    return out;
}

std::string MailLink::Build(std::string_view email, std::string_view subject) {
    // The '@' separates the address's two halves and must stay as it is.
    return "mailto:" + PercentEncode(email, "@") + "?subject=" + PercentEncode(subject);
}

}  // namespace game
