// SPDX-License-Identifier: MIT
// The baked font: it is found, glyphs measure sensibly, UTF-8 decodes, gaps are handled.
#include <cctype>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/FontAtlas.h"

namespace {

using platform::FontAtlas;
using platform::GlyphQuad;

// Bakes the default font once for the whole suite and checks what the atlas says about it. The
// Font tests share that one atlas through a static pointer, so they only measure and place glyphs
// and don't load anything into it. When no font could be loaded they are skipped rather than
// failed. The load-failure test builds its own empty atlas, and the decoding cases call a static
// function, so both run even on a machine without the font.
class Font : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font = new FontAtlas();
        const std::string path = FontAtlas::FindDefaultFont();
        // With an empty path nothing is loaded, so the atlas stays unloaded and SetUp skips the
        // tests.
        if (!path.empty()) font->Load(path);
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        if (!font->IsLoaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    static FontAtlas* font;
};
FontAtlas* Font::font = nullptr;

TEST_F(Font, BakesEveryPrintableAsciiGlyph) {
    EXPECT_NE(font->Path().find("DejaVuSans-Bold"), std::string::npos);
    glm::vec2 pen{0.0f};
    GlyphQuad q;
    // Starts after the space (32), which has no ink to give its quad a width, and stops at 126
    // because 127 is a control character.
    for (std::uint32_t c = 33; c < 127; ++c) {
        const float before = pen.x;
        ASSERT_TRUE(font->Place(c, 60.0f, pen, q)) << char(c);
        EXPECT_GT(pen.x, before) << char(c);
        EXPECT_LT(q.min.x, q.max.x) << char(c);
        // y grows downwards from a baseline at 0, so a negative top lies above it. Only letters
        // and digits are held to this, since a mark such as the underscore may sit wholly below.
        if (std::isalnum(static_cast<int>(c))) {
            EXPECT_LT(q.min.y, 0.0f) << char(c) << " should rise above the baseline";
        }
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
    }
}

TEST_F(Font, WidthsGrowWithTextAndScaleWithSize) {
    EXPECT_GT(font->MeasureLine("WWW", 60.0f), font->MeasureLine("iii", 60.0f));
    EXPECT_NEAR(font->MeasureLine("Level 12", 120.0f), 2.0f * font->MeasureLine("Level 12", 60.0f), 0.01f);
    EXPECT_EQ(font->MeasureLine("", 60.0f), 0.0f);
    // Measuring stops at the end of the first line.
    EXPECT_EQ(font->MeasureLine("ab\ncdefgh", 60.0f), font->MeasureLine("ab", 60.0f));
    EXPECT_GT(font->Baseline(60.0f), 30.0f);
    EXPECT_LT(font->Baseline(60.0f), 60.0f);
}

TEST_F(Font, GlyphsItLacksAdvanceWithoutDrawing) {
    glm::vec2 pen{0.0f};
    GlyphQuad q;
    EXPECT_FALSE(font->Place(0x4E2D, 60.0f, pen, q));  // a CJK ideograph
    // The pen has to move even when there is nothing to draw, or the next glyph would land on the
    // same spot.
    EXPECT_GT(pen.x, 0.0f);
    pen = glm::vec2(0.0f);
    EXPECT_TRUE(font->Place(0xE9, 60.0f, pen, q));  // é is in Latin-1
}

TEST(FontAtlasFile, MissingOrBrokenFontsFailWithAReason) {
    FontAtlas font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf"));
    EXPECT_NE(font.Error().find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(font.IsLoaded());
    // A file that exists but is no font, so the failure comes from its contents and not from a
    // missing path.
    const std::string junk = std::string(BRICKROLL_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_FALSE(font.Load(junk));
    EXPECT_FALSE(font.IsLoaded());
}

struct Utf8Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesToCodePoints) {
    std::vector<std::uint32_t> out;
    const std::string& text = GetParam().text;
    // The loop has no step of its own: DecodeUtf8 moves i past the bytes it used, and must do so
    // for broken input too or this never ends. For E2 82 x it yields one U+FFFD for the two
    // cut-off bytes, then x.
    for (std::size_t i = 0; i < text.size();) out.push_back(FontAtlas::DecodeUtf8(text, i));
    EXPECT_EQ(out, GetParam().codepoints);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8,
                         ::testing::Values(Utf8Case{"Ab1", {'A', 'b', '1'}}, Utf8Case{"\xC3\xA9", {0xE9}},
                                           Utf8Case{"\xE2\x82\xAC", {0x20AC}}, Utf8Case{"\xF0\x9F\x98\x80", {0x1F600}},
                                           // A lead byte cut short and a stray continuation byte.
                                           Utf8Case{"\xC3", {0xFFFD}}, Utf8Case{"\x80x", {0xFFFD, 'x'}},
                                           Utf8Case{"\xE2\x82x", {0xFFFD, 'x'}}));

}  // namespace
