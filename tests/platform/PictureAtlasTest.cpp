// SPDX-License-Identifier: MIT
// The pictures drawn at start-up: every name has a picture, and the shapes sit where meant.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/PictureAtlas.h"

namespace {

using platform::PictureAtlas;

// Drawing every picture takes a moment; the tests share one atlas.
const PictureAtlas& Atlas() {
    static const PictureAtlas atlas;
    return atlas;
}

// Alpha at a point of a picture, the point given in 0..1 of its cell from the top left.
float AlphaAt(const PictureAtlas& atlas, std::string_view name, float x, float y) {
    const glm::vec4 rect = atlas.Find(name);
    const int px = static_cast<int>((rect.x + (rect.z - rect.x) * x) * PictureAtlas::Size);
    const int py = static_cast<int>((rect.y + (rect.w - rect.y) * y) * PictureAtlas::Size);
    return atlas.PixelAt(px, py).a;
}

TEST(PictureAtlas, EveryNamedPictureHasItsOwnCellAndShowsSomething) {
    const PictureAtlas& atlas = Atlas();
    std::set<std::pair<float, float>> corners;
    for (std::string_view name : PictureAtlas::Names) {
        bool found = false;
        const glm::vec4 rect = atlas.Find(name, &found);
        EXPECT_TRUE(found) << name;
        EXPECT_TRUE(corners.insert({rect.x, rect.y}).second) << name << " shares a cell";
        float covered = 0.0f;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) covered += AlphaAt(atlas, name, (i + 0.5f) / 16, (j + 0.5f) / 16);
        EXPECT_GT(covered, 8.0f) << name << " is (nearly) empty";
    }
}

TEST(PictureAtlas, UnknownNamesFallBackToWhite) {
    const PictureAtlas& atlas = Atlas();
    bool found = true;
    EXPECT_EQ(atlas.Find("no such picture", &found), atlas.Find("white"));
    EXPECT_FALSE(found);
}

TEST(PictureAtlas, PixelsArePremultiplied) {
    const PictureAtlas& atlas = Atlas();
    for (int y = 0; y < PictureAtlas::Size; y += 3)
        for (int x = 0; x < PictureAtlas::Size; x += 3) {
            const glm::vec4 p = atlas.PixelAt(x, y);
            ASSERT_LE(std::max({p.r, p.g, p.b}), p.a + 1.0f / 255.0f) << x << "," << y;
        }
}

// Rounded panels draw the solid parts of "rounded" as plain rectangles and stretch bands of
// its edges: that holds only while the picture is solid and straight where it says.
TEST(PictureAtlas, TheRoundedPanelIsSolidAndStraightWhereItSaysSo) {
    const PictureAtlas& atlas = Atlas();
    const glm::vec4 rect = atlas.Find("rounded");
    const int x0 = static_cast<int>(rect.x * PictureAtlas::Size), y0 = static_cast<int>(rect.y * PictureAtlas::Size);
    const int n = PictureAtlas::CellSize;
    const auto at = [&](int i, int j) { return atlas.PixelAt(x0 + i, y0 + j).a; };
    const float edge = PictureAtlas::RoundedSolidEdge, corner = PictureAtlas::RoundedSolidCorner;
    int solidChecked = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Distances of the texel's centre from the nearest sides, 0..0.5 of the cell.
            const float fx = std::min(i + 0.5f, n - i - 0.5f) / n, fy = std::min(j + 0.5f, n - j - 0.5f) / n;
            if (fx >= edge && fy >= edge && (fx >= corner || fy >= corner)) {
                ASSERT_EQ(at(i, j), 1.0f) << "texel " << i << "," << j << " is not solid";
                ++solidChecked;
            }
            // Between the corners a row (or column) is the same all along.
            if (fx >= corner) {
                ASSERT_EQ(at(i, j), at(n / 2, j)) << "texel " << i << "," << j;
            }
            if (fy >= corner) {
                ASSERT_EQ(at(i, j), at(i, n / 2)) << "texel " << i << "," << j;
            }
        }
    EXPECT_GT(solidChecked, n * n * 2 / 3);
    // Just outside the edge the picture is clear, so the claim is not empty.
    EXPECT_LT(at(1, n / 2), 0.05f);
}

struct SpotCase {
    std::string picture;
    float x, y;  // 0..1 of the cell, from the top left
    bool opaque;
};

class Spots : public ::testing::TestWithParam<SpotCase> {};

TEST_P(Spots, ShapesSitWhereTheScreensExpectThem) {
    const PictureAtlas& atlas = Atlas();
    const SpotCase c = GetParam();
    const float a = AlphaAt(atlas, c.picture, c.x, c.y);
    if (c.opaque)
        EXPECT_GT(a, 0.9f) << c.picture << " at " << c.x << "," << c.y;
    else
        EXPECT_LT(a, 0.1f) << c.picture << " at " << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Spots,
    ::testing::Values(
        // The arrow points right: its tip is at the right middle, not at the left.
        SpotCase{"arrow", 0.9f, 0.5f, true}, SpotCase{"arrow", 0.15f, 0.5f, true}, SpotCase{"arrow", 0.9f, 0.15f, false},
        SpotCase{"arrow", 0.08f, 0.2f, false},
        // The chevron points right too: its point at the right middle, open on the left.
        SpotCase{"chevron", 0.68f, 0.5f, true}, SpotCase{"chevron", 0.36f, 0.5f, false},
        SpotCase{"chevron", 0.36f, 0.18f, true}, SpotCase{"chevron", 0.9f, 0.5f, false},
        SpotCase{"circle", 0.5f, 0.5f, true}, SpotCase{"circle", 0.03f, 0.03f, false},
        SpotCase{"ring", 0.5f, 0.5f, false}, SpotCase{"ring", 0.5f, 0.08f, true},
        // The toggles differ by where the knob is.
        SpotCase{"toggle_on", 0.72f, 0.5f, true}, SpotCase{"toggle_off", 0.28f, 0.5f, true},
        SpotCase{"toggle_on", 0.5f, 0.1f, false},
        // The hand points up with one finger.
        SpotCase{"hand", 0.42f, 0.15f, true}, SpotCase{"hand", 0.8f, 0.15f, false},
        SpotCase{"warning", 0.5f, 0.8f, true}, SpotCase{"warning", 0.1f, 0.2f, false},
        SpotCase{"white", 0.5f, 0.5f, true}, SpotCase{"white", 0.01f, 0.99f, true}),
    [](const auto& info) {
        return info.param.picture + "_" + std::to_string(static_cast<int>(info.param.x * 100)) + "_" +
               std::to_string(static_cast<int>(info.param.y * 100));
    });

TEST(PictureAtlas, TheChevronHasADarkRimAroundAWhiteInside) {
    const PictureAtlas& atlas = Atlas();
    const glm::vec4 rect = atlas.Find("chevron");
    const auto colourAt = [&](float x, float y) {
        return atlas.PixelAt(static_cast<int>((rect.x + (rect.z - rect.x) * x) * PictureAtlas::Size),
                             static_cast<int>((rect.y + (rect.w - rect.y) * y) * PictureAtlas::Size));
    };
    // On the upper arm's middle, and just outside its stroke (a tint colours the inside only).
    const glm::vec4 inside = colourAt(0.51f, 0.33f), rim = colourAt(0.598f, 0.242f);
    EXPECT_GT(inside.r, 0.95f);
    EXPECT_GT(inside.a, 0.95f);
    EXPECT_LT(rim.r, 0.25f);
    EXPECT_GT(rim.a, 0.9f);
}

TEST(PictureAtlas, ToggleStatesAreColouredApart) {
    const PictureAtlas& atlas = Atlas();
    // The track beside the knob: green when on, grey when off.
    const auto colourAt = [&](std::string_view name, float x) {
        const glm::vec4 rect = atlas.Find(name);
        return atlas.PixelAt(static_cast<int>((rect.x + (rect.z - rect.x) * x) * PictureAtlas::Size),
                             static_cast<int>((rect.y + rect.w) * 0.5f * PictureAtlas::Size));
    };
    const glm::vec4 on = colourAt("toggle_on", 0.3f), off = colourAt("toggle_off", 0.7f);
    EXPECT_GT(on.g, on.r + 0.3f);
    EXPECT_NEAR(off.r, off.g, 0.05f);
}

}  // namespace
