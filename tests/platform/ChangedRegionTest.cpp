// SPDX-License-Identifier: MIT
// The few rectangles a frame redraws: they cover all that changed, and join sensibly.
#include <random>
#include <vector>

#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include "platform/sdl/ChangedRegion.h"

namespace {

using platform::ChangedRegion;
using platform::PixelRect;

// Whether one of the region's rectangles holds all of `rect`.
bool Holds(const ChangedRegion& region, const PixelRect& rect) {
    // One single rectangle must contain the whole of it; being covered by several together does
    // not count. Shared edges are allowed, and an empty region holds nothing.
    for (std::size_t i = 0; i < region.Count(); ++i)
        if (glm::all(glm::lessThanEqual(region[i].min, rect.min)) && glm::all(glm::lessThanEqual(rect.max, region[i].max)))
            return true;
    return false;
}

TEST(ChangedRegion, KeepsApartWhatLiesApartAndJoinsWhatOverlaps) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        std::size_t rects;
        long long area;
    };
    // Max is exclusive, so {10, 20} to {30, 25} covers 20 × 5 = 100 pixels. A rectangle with no
    // width or with max below min adds nothing. In the last case {0, 0}-{10, 10} and {20, 0}-{30,
    // 10} join into 30 × 10 = 300, next to three untouched rectangles of 100 each.
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"empty rectangles", {{{5, 5}, {5, 9}}, {{3, 3}, {1, 1}}}, 0, 0},
        {"one", {{{10, 20}, {30, 25}}}, 1, 100},
        {"the same twice", {{{10, 20}, {30, 25}}, {{10, 20}, {30, 25}}}, 1, 100},
        {"one inside another", {{{0, 0}, {100, 100}}, {{10, 10}, {20, 20}}}, 1, 10000},
        {"side by side", {{{0, 0}, {10, 10}}, {{10, 0}, {20, 10}}}, 1, 200},
        {"far corners", {{{0, 0}, {10, 10}}, {{500, 900}, {540, 960}}}, 2, 100 + 2400},
        // A fifth far apart joins the two nearest of the five: the pair costing least.
        {"five far apart",
         {{{0, 0}, {10, 10}}, {{500, 0}, {510, 10}}, {{0, 900}, {10, 910}}, {{500, 900}, {510, 910}},
          {{20, 0}, {30, 10}}},
         4, 300 + 300},
    };
    for (const Case& c : cases) {
        ChangedRegion region;
        for (const PixelRect& r : c.added) region.Include(r);
        EXPECT_EQ(region.Count(), c.rects) << c.what;
        EXPECT_EQ(region.Area(), c.area) << c.what;
        EXPECT_EQ(region.Empty(), c.rects == 0) << c.what;
    }
}

TEST(ChangedRegion, HoldsEachRectangleAddedInOneOfAtMostFour) {
    std::mt19937 random(7);
    // Sizes start at 1, so no rectangle is empty and each one must be found again in the region.
    std::uniform_int_distribution<int> at(0, 500), size(1, 60);
    for (int round = 0; round < 50; ++round) {
        ChangedRegion region, other;
        std::vector<PixelRect> added;
        for (int n = 0; n < 12; ++n) {
            const glm::ivec2 min{at(random), at(random)};
            const PixelRect r{min, min + glm::ivec2(size(random), size(random))};
            added.push_back(r);
            (n % 3 == 0 ? other : region).Include(r);
            // Checked after each step, since the limit must hold while rectangles are being added
            // and not just at the end.
            ASSERT_LE(region.Count(), ChangedRegion::MaxRects);
        }
        // Merges a whole region into another. Of the 12 rectangles, four went to the other region
        // and eight to this one, and afterwards this one must hold them all.
        region.Include(other);
        ASSERT_LE(region.Count(), ChangedRegion::MaxRects);
        for (const PixelRect& r : added) ASSERT_TRUE(Holds(region, r)) << "round " << round;
        PixelRect all;
        for (const PixelRect& r : added) all.Include(r);
        // Joining may cover extra pixels between rectangles, but the outer bounds must stay
        // exactly those of the rectangles added.
        EXPECT_EQ(region.Bounds(), all);
    }
}

}  // namespace
