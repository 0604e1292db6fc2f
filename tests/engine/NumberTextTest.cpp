// SPDX-License-Identifier: MIT
// Shortest number text: chosen forms, exact read-back, and the standard library's own text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/NumberText.h"

namespace {

TEST(NumberText, FloatsTakeTheShorterFormAndPlainOnATie) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},          {-0.0f, "-0"},        {1.0f, "1"},          {0.1f, "0.1"},
        {2.5f, "2.5"},        {-17.25f, "-17.25"},  {1e6f, "1e+06"},      {123456.0f, "123456"},
        {1e-4f, "1e-04"},     {0.001f, "0.001"},    {100.0f, "100"},      {240823472.0f, "240823472"},
        {3.4028235e38f, "3.4028235e+38"},           {1e-45f, "1e-45"},    {0.3f, "0.3"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(engine::ShortestText(number), text) << text;
    EXPECT_EQ(engine::ShortestText(0.1), "0.1");
    EXPECT_EQ(engine::ShortestText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(engine::ShortestText(12.5), "12.5");
}

// Where the standard library writes floating point itself, ours must say exactly the same,
// and in any case the text must read back as the very number.
TEST(NumberText, MatchesTheStandardLibraryAndReadsBackExactly) {
    std::mt19937 bits(5);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t u = bits();
        float f;
        std::memcpy(&f, &u, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string ours = engine::ShortestText(f);
        ASSERT_EQ(std::strtof(ours.c_str(), nullptr), f) << ours;
#if defined(__cpp_lib_to_chars)
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        ASSERT_EQ(ours, std::string(buf, end));
#endif
        const double d = static_cast<double>(f) * 1.000000119 + 1e-9 * i;
        const std::string wide = engine::ShortestText(d);
        ASSERT_EQ(std::strtod(wide.c_str(), nullptr), d) << wide;
#if defined(__cpp_lib_to_chars)
        const auto endD = std::to_chars(buf, buf + sizeof buf, d).ptr;
        ASSERT_EQ(wide, std::string(buf, endD));
#endif
    }
}

}  // namespace
