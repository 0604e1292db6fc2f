// SPDX-License-Identifier: MIT
// How deeply TOML text nests its tables, keys and arrays, measured before it is parsed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Levels of nesting a TOML file of ours may use: a table header's parts, a dotted key's
// parts, each inline table and each array count one each. The scene data uses seven; the
// parser recurses through every level (and so does freeing what it built), so text nested
// tens of thousands deep would run it out of stack, in the browser long before.
constexpr int kMaxTomlNesting = 32;

// Where TOML text first nests more than `limit` levels deep.
struct TomlNestingFault {
    std::size_t line;  // from 1
    // What was found and what was expected, in words.
    std::string description;
};

// The first place where the text nests more than `limit` levels deep, if any. A cheap scan
// that knows strings, comments, headers, keys and brackets; everything else is left to the
// parser, which sees only text that passed.
std::optional<TomlNestingFault> FindTooDeepNesting(std::string_view text, int limit = kMaxTomlNesting);

}  // namespace engine
