// SPDX-License-Identifier: MIT
// Outside text made safe to show on a terminal: escaped and cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` with every byte that is not printable ASCII written as \xNN (and '\' as \\),
// cut after `maxChars` characters of the original with "..." when longer. Everything
// that comes from outside (a file's keys, a path, a system's message) goes through it on
// its way to the terminal, so that no escape sequence or line break of its own gets there.
std::string ShownText(std::string_view text, std::size_t maxChars = 40);

// A path or a message from outside, escaped as ShownText does but never cut.
inline std::string ShownPath(std::string_view text) { return ShownText(text, text.size()); }

}  // namespace engine
