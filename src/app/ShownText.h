// SPDX-License-Identifier: MIT
// Outside text made safe to show on a terminal: escaped and cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// `text` with every byte that is not printable ASCII written as \xNN (and '\' as \\),
// cut after `maxChars` characters of the original with "..." when longer.
std::string ShownText(std::string_view text, std::size_t maxChars = 40);

}  // namespace app
