// SPDX-License-Identifier: MIT
// The game's one font, baked by stb_truetype into a single-channel atlas at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// Where one glyph goes on screen and where it is in the atlas (v grows downwards).
struct GlyphQuad {
    glm::vec2 min;    // top-left corner, relative to the pen on the baseline (y down)
    glm::vec2 max;    // bottom-right corner
    glm::vec2 uvMin;  // atlas coordinates of the top-left corner
    glm::vec2 uvMax;
};

// Printable ASCII and Latin-1 glyphs of one TrueType font. Sizes are line heights: a
// line of `size` pixels spans the font's ascent and descent.
// Note: CPU only; the GL backend uploads Pixels() as a texture.
class FontAtlas {
public:
    // The font the game uses: BRICKROLL_FONT if set, else DejaVu Sans Bold where the
    // usual font folders keep it; empty if none is there.
    static std::string FindDefaultFont();

    // Reads and bakes a font file; false (and Error() says why) if it cannot.
    bool Load(const std::string& path);
    // Bakes a font already read (any bytes: what is not a font the atlas can bake safely
    // is refused, as by Load).
    bool Bake(std::string bytes);
    // Reads a font file and checks that it is a TrueType font the atlas can bake; false
    // with the reason in words otherwise (a folder, too large, not a font).
    static bool CheckFontFile(const std::string& path, std::string& problem);
    // Font files larger than this are refused.
    static constexpr std::size_t MaxFontBytes = 32u << 20;
    // A glyph wider or taller than this at the baked size is refused: a line is BakedSize,
    // and the largest glyph of the DejaVu fonts is 99 pixels. It also bounds the rasteriser's
    // work on a hostile font.
    static constexpr int MaxGlyphPixels = 256;
    bool IsLoaded() const { return !_glyphs.empty(); }
    const std::string& Error() const { return _error; }
    const std::string& Path() const { return _path; }

    // The atlas: one byte of coverage a pixel, Width() x Height(), top row first.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Distance from the top of a line to its baseline, for a line of height `size`.
    float Baseline(float size) const;
    // Width of one line of UTF-8 text drawn at line height `size`.
    float MeasureLine(std::string_view utf8, float size) const;
    // Places the glyph of a code point at the pen and moves the pen on; false for a code
    // point the atlas lacks (the pen moves on by the width of '?' and nothing is drawn).
    bool Place(std::uint32_t codepoint, float size, glm::vec2& pen, GlyphQuad& out) const;

    // Next code point of UTF-8 text at index i (moved past it); malformed bytes give U+FFFD.
    static std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i);

    // Line height the glyphs are baked at, in atlas pixels.
    static constexpr float BakedSize = 96.0f;

private:
    struct Glyph {
        float x0, y0, x1, y1;           // atlas pixels
        float xoff, yoff, xoff2, yoff2;  // baked pixels from the pen
        float advance;
    };
    const Glyph* Find(std::uint32_t codepoint) const;

    std::string _path;
    std::string _error;
    std::vector<std::uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    float _ascent = 0.0f;  // baked pixels
    float _lineHeight = BakedSize;
    std::vector<Glyph> _glyphs;  // ASCII 32..126 then Latin-1 160..255
};

}  // namespace platform
