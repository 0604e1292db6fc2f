// SPDX-License-Identifier: MIT
// The feedback mail link: address and subject made safe to travel inside a link.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Builds "mailto:" + address + "?subject=" + subject, each part percent-encoded, so that
// blanks, '&', '?', '#' or line breaks in the scene's texts can neither break the link
// nor add headers (a second recipient, a body) to the mail.
class MailLink {
public:
    // The link for a mail to `email` with the subject line `subject`.
    static std::string Build(std::string_view email, std::string_view subject);
    // `text` with every byte outside letters, digits, "-._~" and `keep` written as %XX.
    static std::string PercentEncode(std::string_view text, std::string_view keep = {});
};

}  // namespace game
