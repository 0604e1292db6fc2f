// SPDX-License-Identifier: MIT
// Damaged fonts: each is refused by the check with its reason, before the rasteriser reads
// it (under the sanitizers a read past the file fails the test); whole fonts still bake.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/FontAtlas.h"

namespace {

namespace fs = std::filesystem;
using platform::FontAtlas;

// The font loader's seeds: a small font of our own and copies damaged one way each
// (fuzz/make-font-seeds.py writes them).
const fs::path kSeeds = BRICKROLL_SOURCE_DIR "/fuzz/seeds/fuzz_font";

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Case {
    const char* file;
    const char* problem;  // nullptr: the font is whole enough to bake
};

const Case kCases[] = {
    {"good.ttf", nullptr},
    {"good-long-loca.ttf", nullptr},
    {"good-format12.ttf", nullptr},
    {"good-short-metrics.ttf", nullptr},
    {"good-collection.ttc", nullptr},
    // A component that is not in the font is drawn as nothing, as the format says
    {"composite-missing-glyph.ttf", nullptr},
    {"truncated-12.ttf", "table directory cut short"},
    {"truncated-40.ttf", "table directory cut short"},
    {"table-past-end.ttf", "ends past the end of the file"},
    {"table-offset-huge.ttf", "ends past the end of the file"},
    {"directory-too-long.ttf", "table directory cut short"},
    {"no-glyf.ttf", "no TrueType outlines"},
    {"loca-past-end.ttf", "glyph index (loca) that points past the end"},
    {"contours-backwards.ttf", "contours run backwards"},
    {"contours-huge.ttf", "outline cut short"},
    {"points-huge.ttf", "outline cut short"},
    {"instructions-huge.ttf", "outline cut short"},
    {"box-upside-down.ttf", "box is upside down"},
    {"box-too-small.ttf", "the glyph of U+0041 reaches outside its box"},
    {"box-huge.ttf", "is far larger than a line"},
    {"composite-of-itself.ttf", "composite glyph made of itself"},
    {"composite-loop.ttf", "composite glyph made of itself"},
    {"composite-by-points.ttf", "placed by matching points"},
    {"composite-far-away.ttf", "reaches outside its box"},
    {"no-metrics.ttf", "no horizontal metrics"},
    {"metrics-cut.ttf", "ends past the end of the file, as if cut short"},
    {"line-of-no-height.ttf", "ascent is not above its descent"},
    {"cmap-format2.ttf", "character map of a format the game cannot read"},
    {"cmap-format-unknown.ttf", "character map of a format the game cannot read"},
    {"cmap-past-end.ttf", "character map past the end of the file"},
    {"cmap-search-wild.ttf", "character map whose search header is wrong"},
    {"cmap-search-range-wild.ttf", "character map that points past the end"},
    {"cmap-segments-huge.ttf", "character map that points past the end"},
    {"cmap-range-offset-wild.ttf", "character map that points past the end"},
    {"cmap-no-unicode.ttf", "no Unicode character map"},
    {"collection-empty.ttc", "font collection without fonts"},
    {"collection-far.ttc", "table directory past the end of the file"},
    {"cmap12-groups-huge.ttf", "character map cut short"},
    {"cmap12-glyph-wild.ttf", "glyph index out of range"},
};

TEST(DamagedFont, EachDamageIsRefusedWithItsReasonAndWholeFontsBake) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const fs::path path = kSeeds / c.file;
        ASSERT_TRUE(fs::exists(path));
        std::string problem;
        EXPECT_EQ(FontAtlas::CheckFontFile(path.string(), problem), c.problem == nullptr) << problem;
        FontAtlas atlas;
        EXPECT_EQ(atlas.Load(path.string()), c.problem == nullptr) << atlas.Error();
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_NE(atlas.Error().find(path.string() + " is not a TrueType font the game can read: "),
                      std::string::npos)
                << atlas.Error();
            EXPECT_FALSE(atlas.IsLoaded());
            continue;
        }
        // Its letters are there, and its space has no outline but an advance
        glm::vec2 pen{0.0f};
        platform::GlyphQuad quad;
        EXPECT_TRUE(atlas.Place('A', 60.0f, pen, quad));
        EXPECT_LT(quad.min.x, quad.max.x);
        EXPECT_TRUE(atlas.Place(0xC0, 60.0f, pen, quad));  // À, a composite glyph
        const float beforeSpace = pen.x;
        EXPECT_TRUE(atlas.Place(' ', 60.0f, pen, quad));
        EXPECT_GT(pen.x, beforeSpace);
    }
}

// The system's font cut short anywhere (the case that read past the file in the check
// meant to catch it) or with its bytes overwritten in places: refused, or baked, never a
// read outside it.
TEST(DamagedFont, TheDefaultFontCutShortOrOverwrittenIsRefusedSafely) {
    const std::string path = FontAtlas::FindDefaultFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const std::string whole = ReadBytes(path);
    ASSERT_GT(whole.size(), 1000u);
    const fs::path file = fs::temp_directory_path() / ("brickroll-damaged-font-" + std::to_string(::getpid()) + ".ttf");

    std::vector<std::size_t> cuts = {12, 100, 400};
    for (int i = 1; i < 16; ++i) cuts.push_back(whole.size() * i / 16);
    cuts.push_back(whole.size() - 8);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::ofstream(file, std::ios::binary) << whole.substr(0, cut);
        std::string problem;
        EXPECT_FALSE(FontAtlas::CheckFontFile(file.string(), problem));
        EXPECT_NE(problem.find("is not a TrueType font the game can read"), std::string::npos) << problem;
    }
    // Runs of 0xFF over the glyph data and the tables: whatever it reads as, the check and
    // the baking stay inside the file
    for (int i = 1; i < 16; ++i) {
        std::string damaged = whole;
        const std::size_t at = whole.size() * i / 16;
        damaged.replace(at, 64, std::string(64, '\xff'));
        std::ofstream(file, std::ios::binary) << damaged;
        FontAtlas atlas;
        atlas.Load(file.string());
        EXPECT_EQ(atlas.IsLoaded(), atlas.Error().empty()) << atlas.Error();
    }
    fs::remove(file);

    FontAtlas atlas;
    EXPECT_TRUE(atlas.Load(path)) << atlas.Error();
}

}  // namespace
