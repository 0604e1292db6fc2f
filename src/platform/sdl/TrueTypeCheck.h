// SPDX-License-Identifier: MIT
// Checks a TrueType file before stb_truetype reads it: every offset, length and count it follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Composite glyphs made of composite glyphs: how many levels a font may stack.
constexpr int kMaxGlyphComponentDepth = 8;
// Outline points (and components) of one glyph once its components are laid in.
constexpr std::uint64_t kMaxGlyphOutline = 1u << 16;

// Follows what stb_truetype reads to bake the glyphs of `codepoints`, the way it reads it,
// and checks each offset, length and count on the way: the table directory, the character
// map, the horizontal metrics, the glyph index and every glyph's outline, with the glyphs a
// composite glyph is made of. True when the baking can neither read outside `font` nor
// recurse without end nor trip one of stb_truetype's own asserts; false with the reason in
// words otherwise ("its glyph index points past the end of the file", ...).
// Note: stb_truetype trusts the file it is given; this is what stands between it and a
// damaged or hostile one. What a glyph's points look like is checked after, by stb itself.
bool CheckTrueType(std::string_view font, const std::vector<std::uint32_t>& codepoints, std::string& problem);

}  // namespace platform
