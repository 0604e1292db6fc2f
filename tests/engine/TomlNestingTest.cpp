// SPDX-License-Identifier: MIT
// The depth scan that keeps deeply nested TOML away from the parser: every shape of nesting
// is measured, only nesting counts (not dots or brackets in strings, comments or numbers),
// and whatever passes parses without running out of stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <toml++/toml.h>

#include "engine/TomlNesting.h"

namespace {

using engine::FindTooDeepNesting;
using engine::kMaxTomlNesting;

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Lines of `format`, each with its number in place of %d.
std::string Numbered(const char* format, int lines) {
    std::string out;
    char line[256];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, format, i, i);
        out += line;
    }
    return out;
}

// Text nested `depth` levels deep in one of the ways TOML nests.
struct Shape {
    const char* name;
    std::string (*make)(int depth);
    std::size_t lineTooDeep;  // where more than 32 levels are first reached
};

const Shape kShapes[] = {
    {"dotted key", [](int d) { return "a" + Repeat(".a", d - 1) + " = 1\n"; }, 1},
    {"quoted dotted key", [](int d) { return "\"a\"" + Repeat(".'a'", d - 1) + " = 1\n"; }, 1},
    {"table header", [](int d) { return "[a" + Repeat(".a", d - 1) + "]\n"; }, 1},
    {"array of tables", [](int d) { return "[[a" + Repeat(".a", d - 2) + "]]\n"; }, 1},
    {"header then dotted key", [](int d) { return "[a.a]\n" + Repeat("a.", d - 3) + "a = 1\n"; }, 2},
    {"inline tables", [](int d) { return "a = " + Repeat("{a = ", d - 1) + "1" + Repeat("}", d - 1) + "\n"; }, 1},
    {"arrays", [](int d) { return "a = " + Repeat("[", d - 1) + "1" + Repeat("]", d - 1) + "\n"; }, 1},
    {"empty arrays", [](int d) { return "a = " + Repeat("[", d - 1) + Repeat("]", d - 1) + "\n"; }, 1},
    {"arrays of inline tables", [](int d) {
         // a = [{a = [{a = ... }]}]: each array and each table a level
         const int pairs = (d - 1) / 2;
         std::string text = "a = " + Repeat("[{a = ", pairs) + (d % 2 == 0 ? "[1]" : "1") + Repeat("}]", pairs);
         return text + "\n";
     }, 1},
    {"arrays over lines", [](int d) { return "a = [\n" + Repeat("  [\n", d - 2) + "1" + Repeat("]\n", d - 1); }, 32},
};

TEST(TomlNesting, EachShapeIsReadUpToTheLimitAndRefusedOneBeyond) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const std::string atLimit = shape.make(kMaxTomlNesting);
        EXPECT_FALSE(FindTooDeepNesting(atLimit)) << atLimit;
        // What passes is what the parser takes, nested as deeply as we said
        EXPECT_NO_THROW((void)toml::parse(atLimit)) << atLimit;

        const auto beyond = FindTooDeepNesting(shape.make(kMaxTomlNesting + 1));
        ASSERT_TRUE(beyond);
        EXPECT_NE(beyond->description.find("expected at most " + std::to_string(kMaxTomlNesting)), std::string::npos)
            << beyond->description;
    }
}

// The shapes that ran the parser out of stack: tens of thousands deep in a file of 80 kB,
// each found without the scan itself going deep.
TEST(TomlNesting, FilesNestedTensOfThousandsDeepAreRefusedAtTheirLine) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const std::string text = "x = 1\ny = \"two\"\n\n" + shape.make(40000);
        const auto fault = FindTooDeepNesting(text);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->line, 3 + shape.lineTooDeep);
    }
    // Unclosed, and nothing else on the line
    EXPECT_TRUE(FindTooDeepNesting("a = " + std::string(200000, '[')));
    EXPECT_TRUE(FindTooDeepNesting("a = " + Repeat("{a=", 100000)));
}

// Dots and brackets that are not nesting: in strings of every kind, in comments, in
// numbers and dates, in many keys side by side, and text after each on the right line.
TEST(TomlNesting, OnlyNestingCounts) {
    const std::string deep = "[" + Repeat("a.", 40) + "a]";
    const std::string cases[] = {
        "k = \"" + deep + "\"\n",
        "k = '" + deep + "'\n",
        "k = \"\"\"\n" + deep + "\n" + deep + "\n\"\"\"\n",
        "k = '''\n" + deep + "\n'''\n",
        "k = \"quote \\\" inside " + deep + "\"\n",
        "k = \"\"\"a \\\"\"\" still inside " + deep + "\"\"\"\n",
        "\"" + Repeat("a.", 100) + "\" = 1\n",
        "'" + Repeat("[a.", 100) + "' = 1\n",
        "# " + deep + "\nk = 1 # " + deep + "\n",
        "k = [" + Repeat("1.5, ", 2000) + "2.5]\n",
        "k = [\n" + Repeat("  {a = 1.5, b = 2.25, c = [0.5, 0.25]},\n", 2000) + "]\n",
        "d = 1979-05-27T07:32:00.999999-07:00\nf = 6.626e-34\n",
        Numbered("a.b.c%d = %d\n", 5000),
        Numbered("[a.b.c%d]\nd.e = %d.5\n", 3000),
        "e = {}\nf = { }\ng = [ ]\nh = [[], [], {}]\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(FindTooDeepNesting(text));
        // The parser reads each of them, so the scan refuses nothing the game could use
        EXPECT_NO_THROW((void)toml::parse(text));
    }
    // Lines are counted through multi-line strings and comments
    const auto fault =
        FindTooDeepNesting("k = \"\"\"\none\ntwo \\\nthree\n\"\"\"\n# four\nm = '''\n'''\n" + kShapes[0].make(40));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 9u);
}

TEST(TomlNesting, TheShippedSceneDataPasses) {
    std::ifstream in(BRICKROLL_SOURCE_DIR "/data/scene.toml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_FALSE(FindTooDeepNesting(text.str()));
    // Our files come nowhere near the limit
    EXPECT_FALSE(FindTooDeepNesting(text.str(), 8));
}

}  // namespace
