// SPDX-License-Identifier: MIT
// The game's one font, baked by stb_truetype into a single-channel atlas at start-up.
#include "platform/sdl/FontAtlas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/FileText.h"
#include "platform/sdl/TrueTypeCheck.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace platform {

namespace {

// Turns a TrueType file into one bitmap of glyph coverage plus a table of glyph metrics, then lays
// out text from that table. Load reads the bytes and hands them to Bake, which has OpenFont vet
// them before packing anything; CheckFontFile runs the same vetting without baking. _glyphs is
// filled only when a bake succeeds, so its being empty is what marks the atlas as not loaded. Its
// order, ASCII then Latin-1, is shared by the packing ranges in Bake and the index arithmetic in
// Find, and must change in both together.
constexpr int AsciiFirst = 32, AsciiCount = 95;
constexpr int LatinFirst = 160, LatinCount = 96;

std::string Hex(std::uint32_t codepoint) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(codepoint));
    return text;
}

// The code points the atlas bakes, in its order.
const std::vector<std::uint32_t>& BakedCodepoints() {
    // Built once, on first use. It must list the same characters as the ranges in Bake, or a glyph
    // would be baked without having been checked.
    static const std::vector<std::uint32_t> codepoints = [] {
        std::vector<std::uint32_t> all;
        for (int c = AsciiFirst; c < AsciiFirst + AsciiCount; ++c) all.push_back(static_cast<std::uint32_t>(c));
        for (int c = LatinFirst; c < LatinFirst + LatinCount; ++c) all.push_back(static_cast<std::uint32_t>(c));
        return all;
    }();
    return codepoints;
}

// Opens font bytes with stb_truetype once they are known to be safe for it to bake.
// Note: `bytes` must outlive `info`, which points into them.
bool OpenFont(const std::string& bytes, stbtt_fontinfo& info, std::string& problem) {
    // stb_truetype trusts its input; a file that is not a font at all is caught here, a
    // damaged one by the check of everything the baking reads
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length is tested before the compare, so a file shorter than 12 bytes is never read past
    // its end. memcmp takes all four bytes, including the zeros in the first tag.
    const auto signature = [&](const char* tag) { return bytes.size() >= 12 && std::memcmp(data, tag, 4) == 0; };
    const bool isFont = signature("\x00\x01\x00\x00") || signature("true") || signature("OTTO") || signature("ttcf");
    if (!isFont) {
        problem = "is not a TrueType font";
        return false;
    }
    std::string damage;
    // The order matters: stb_truetype parses the bytes only after CheckTrueType has accepted them.
    // For a collection, index 0 picks its first font.
    if (!CheckTrueType(bytes, BakedCodepoints(), damage) ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        problem = "is not a TrueType font the game can read: it " + (damage.empty() ? "cannot be opened" : damage);
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Bake divides by ascent minus descent, so the difference has to be positive. Descent is
    // normally negative, being below the baseline.
    if (ascent <= descent) {
        problem = "is not a TrueType font the game can read: its ascent is not above its descent";
        return false;
    }
    // The rasteriser fills a glyph's box; a point outside it would be drawn outside the
    // glyph's place in the atlas, and a box larger than the atlas would not fit in it.
    const float scale = stbtt_ScaleForPixelHeight(&info, FontAtlas::BakedSize);
    for (const std::uint32_t codepoint : BakedCodepoints()) {
        // A character the font lacks gives glyph 0, the font's missing-glyph shape, which is then
        // checked like the others.
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Glyphs without an outline, such as the space, have no box and nothing to draw.
        if (!stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1)) continue;
        stbtt_vertex* vertices = nullptr;
        const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
        const auto inside = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
        bool allInside = true;
        for (int i = 0; i < count && allInside; ++i) {
            const stbtt_vertex& v = vertices[i];
            // A quadratic curve lies within the triangle of its two ends and its control point, so
            // with all three inside the box the curve is too. Other vertex types have no
            // meaningful cx and cy of this kind.
            allInside = inside(v.x, v.y) && (v.type != STBTT_vcurve || inside(v.cx, v.cy));
        }
        // Freed before the verdict below, so the refusing path does not leak the shape.
        stbtt_FreeShape(&info, vertices);
        int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &px0, &py0, &px1, &py1);
        if (!allInside || px1 - px0 > FontAtlas::MaxGlyphPixels || py1 - py0 > FontAtlas::MaxGlyphPixels) {
            problem = "is not a TrueType font the game can read: the glyph of U+" + Hex(codepoint) +
                      (allInside ? " is far larger than a line" : " reaches outside its box");
            return false;
        }
    }
    return true;
}

// Reads a font file within the size limit and opens it.
bool ReadFont(const std::string& path, std::string& bytes, stbtt_fontinfo& info, std::string& problem) {
    if (!engine::ReadFileText(path, FontAtlas::MaxFontBytes, engine::FileKind::PlainOnly, bytes, problem))
        return false;
    return OpenFont(bytes, info, problem);
}

bool FileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

}  // namespace

std::string FontAtlas::FindDefaultFont() {
    // The variable's path is returned untested, so a wrong one shows up as an error in Load
    // instead of silently giving another font. An empty value counts as unset.
    if (const char* env = std::getenv("BRICKROLL_FONT"); env && *env) return env;
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    };
    for (const char* path : candidates)
        if (FileExists(path)) return path;
    return {};
}

bool FontAtlas::CheckFontFile(const std::string& path, std::string& problem) {
    std::string text;
    stbtt_fontinfo info;
    return ReadFont(path, text, info, problem);
}

bool FontAtlas::Load(const std::string& path) {
    // Set before anything can fail, because Bake's messages name _path too. A direct call to Bake
    // leaves the path of the last Load in place.
    _path = path;
    std::string bytes, problem;
    if (!engine::ReadFileText(path, MaxFontBytes, engine::FileKind::PlainOnly, bytes, problem)) {
        // A failed read also drops the font loaded before, as a failed Bake does.
        _glyphs.clear();
        _error = "the font " + path + " " + problem;
        return false;
    }
    return Bake(std::move(bytes));
}

bool FontAtlas::Bake(std::string bytes) {
    _glyphs.clear();
    std::string problem;
    stbtt_fontinfo info;
    if (!OpenFont(bytes, info, problem)) {
        _error = "the font " + _path + " " + problem;
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Scale so that ascent to descent spans BakedSize pixels (what "line height" means here).
    const float scale = BakedSize / static_cast<float>(ascent - descent);
    _ascent = static_cast<float>(ascent) * scale;

    std::vector<stbtt_packedchar> packed(AsciiCount + LatinCount);
    // The smaller atlas is tried first; the taller one is used only if the glyphs do not all fit
    // in 1024 rows.
    for (int rows : {1024, 2048}) {
        _width = 2048;
        _height = rows;
        _pixels.assign(static_cast<std::size_t>(_width * _height), 0);
        stbtt_pack_context pack;
        // Stride 0 means rows without gaps. The padding of 2 keeps empty pixels between glyphs, so
        // filtered sampling does not pick up a neighbour.
        if (!stbtt_PackBegin(&pack, _pixels.data(), _width, _height, 0, 2, nullptr)) break;
        // Zeroed so that the explicit code point list stays null, which makes stb_truetype count
        // up from the first code point of each range.
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = BakedSize;  // pixel height: ascent to descent
        ranges[0].first_unicode_codepoint_in_range = AsciiFirst;
        ranges[0].num_chars = AsciiCount;
        ranges[0].chardata_for_range = packed.data();
        ranges[1] = ranges[0];
        ranges[1].first_unicode_codepoint_in_range = LatinFirst;
        ranges[1].num_chars = LatinCount;
        ranges[1].chardata_for_range = packed.data() + AsciiCount;
        const int ok = stbtt_PackFontRanges(&pack, data, 0, ranges, 2);
        // Ended before `ok` is looked at, so the packer's memory is released on a failed try as
        // well.
        stbtt_PackEnd(&pack);
        if (!ok) continue;
        for (const stbtt_packedchar& c : packed)
            _glyphs.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                               static_cast<float>(c.y1), c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
        return true;
    }
    _error = "font does not fit its atlas: " + _path;
    return false;
}

// 'A' (65) is at 65 - 32 = 33, and U+00E9 (233) at 95 + 233 - 160 = 168. The pointer refers into
// _glyphs, so it lasts only until the next Load or Bake.
const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
    if (_glyphs.empty()) return nullptr;
    if (codepoint >= AsciiFirst && codepoint < AsciiFirst + AsciiCount) return &_glyphs[codepoint - AsciiFirst];
    if (codepoint >= LatinFirst && codepoint < LatinFirst + LatinCount)
        return &_glyphs[AsciiCount + codepoint - LatinFirst];
    return nullptr;
}

// With _ascent at 76, a line of height 48 has its baseline at 76 * 48 / 96 = 38.
float FontAtlas::Baseline(float size) const { return _ascent * size / _lineHeight; }

float FontAtlas::MeasureLine(std::string_view utf8, float size) const {
    glm::vec2 pen{0.0f};
    GlyphQuad quad;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = DecodeUtf8(utf8, i);
        if (cp == '\n') break;
        // The quad is thrown away; going through Place makes measured and drawn text advance
        // alike, including characters the atlas lacks.
        Place(cp, size, pen, quad);
    }
    return pen.x;
}

bool FontAtlas::Place(std::uint32_t codepoint, float size, glm::vec2& pen, GlyphQuad& out) const {
    const Glyph* g = Find(codepoint);
    const float s = size / _lineHeight;
    if (!g) {
        // With no font loaded even '?' is not found, and the pen stays where it is.
        if (const Glyph* q = Find('?')) pen.x += q->advance * s;
        return false;
    }
    out.min = pen + glm::vec2(g->xoff, g->yoff) * s;
    out.max = pen + glm::vec2(g->xoff2, g->yoff2) * s;
    // Atlas pixels become fractions of the texture: x0 = 512 in a width of 2048 gives 0.25.
    out.uvMin = glm::vec2(g->x0 / static_cast<float>(_width), g->y0 / static_cast<float>(_height));
    out.uvMax = glm::vec2(g->x1 / static_cast<float>(_width), g->y1 / static_cast<float>(_height));
    pen.x += g->advance * s;
    return true;
}

// Needs i < text.size(), since the first byte is read unchecked. That byte is consumed whatever it
// is, so a loop over the text always moves forward. The bytes C3 A9 give 3, then (3 << 6) | 0x29 =
// 0xE9.
std::uint32_t FontAtlas::DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so decoding resumes there: C3 41 gives
        // U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

}  // namespace platform
