// SPDX-License-Identifier: MIT
// The program given files shaped to break the readers themselves: saves and scene data
// nested deeply enough to exhaust a parser's stack, damaged fonts. Each gives one clear
// message, the run goes on or stops as for any other damage, and nothing is lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Each way of nesting TOML, 40000 levels deep (80 to 240 kB): what used to run the parser
// out of stack, in the browser at every reload.
const std::vector<std::pair<std::string, std::string>> kDeepShapes = {
    {"dotted key", "a" + Repeat(".a", 40000) + " = 1\n"},
    {"table header", "[a" + Repeat(".a", 40000) + "]\n"},
    {"array of tables", "[[a" + Repeat(".a", 40000) + "]]\n"},
    {"inline tables", "a = " + Repeat("{a=", 40000) + "1" + Repeat("}", 40000) + "\n"},
    {"arrays", "a = " + Repeat("[", 40000) + Repeat("]", 40000) + "\n"},
};

class BadFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brickroll-badfile-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {GameProgram(), "--headless", "--frames", "30", "--data-dir",
                                         (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    }

    fs::path dir;
};

// Saves nested too deeply are damage like any other: the run plays from defaults, says
// once where the file went, and keeps it as it was.
TEST_F(BadFileRun, DeeplyNestedSavesAreMovedAsideAndPlayGoesOn) {
    const fs::path data = dir / "data";
    for (const auto& [shape, deep] : kDeepShapes) {
        SCOPED_TRACE(shape);
        fs::remove_all(data);
        fs::create_directories(data);
        const std::string text = "BestScore = 1234\nCurrenLevelKey = 5\n" + deep;
        WriteFile(data / "prefs.toml", text);
        const ProgramRun run = Run({"--stats", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
        EXPECT_NE(run.out.find("\"levelIndex\":0,"), std::string::npos) << run.out;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find((data / "prefs.toml").string() + ": the file is not a preferences file (line 3: nested "
                                                                "more than 32 levels deep"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find((data / "prefs.toml.damaged.1").string()), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(data / "prefs.toml.damaged.1"), text);
    }
}

// Scene data nested too deeply stops the program before anything runs, with the file and
// the line, and the saves are not touched.
TEST_F(BadFileRun, DeeplyNestedSceneDataIsRefusedWithItsLine) {
    const std::string shipped = ReadFile(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    ASSERT_FALSE(shipped.empty());
    const std::size_t shippedLines = Lines(shipped);
    const std::string progress = "BestScore = 1234\nCurrenLevelKey = 5\nDontShowPPPopup = 1\n";
    for (const auto& [shape, deep] : kDeepShapes) {
        SCOPED_TRACE(shape);
        WriteFile(dir / "data" / "prefs.toml", progress);
        const fs::path config = dir / "scene.toml";
        WriteFile(config, shipped + deep);
        const ProgramRun run = Run({"--config", config.string()});
        EXPECT_EQ(run.exitCode, 2) << run.err.substr(0, 2000);
        EXPECT_EQ(Lines(run.err), 1u) << run.err.substr(0, 2000);
        EXPECT_NE(run.err.find(config.string() + ": line " + std::to_string(shippedLines + 1) + ": nested more than"),
                  std::string::npos)
            << run.err.substr(0, 2000);
        EXPECT_EQ(ReadFile(dir / "data" / "prefs.toml"), progress);
    }
}

// A damaged font named by the scene data is refused with the scene data, before a window
// would open, naming the key and the damage: the check itself reads nothing past the file.
TEST_F(BadFileRun, DamagedFontsAreRefusedWithTheSceneData) {
    const std::string shipped = ReadFile(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    const std::string seeds = BRICKROLL_SOURCE_DIR "/fuzz/seeds/fuzz_font/";
    struct Case {
        std::string font, problem;
    };
    const Case cases[] = {
        {seeds + "truncated-496.ttf", "a table that ends past the end of the file"},
        {seeds + "loca-past-end.ttf", "glyph index (loca) that points past the end of the file"},
        {seeds + "composite-of-itself.ttf", "a composite glyph made of itself"},
        {seeds + "box-too-small.ttf", "reaches outside its box"},
    };
    const std::string progress = "BestScore = 1234\nCurrenLevelKey = 5\nDontShowPPPopup = 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        WriteFile(dir / "data" / "prefs.toml", progress);
        std::string text = shipped;
        const std::size_t at = text.find("font = \"\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 9, "font = \"" + c.font + "\"");
        const fs::path config = dir / "scene.toml";
        WriteFile(config, text);
        const ProgramRun run = Run({"--config", config.string()});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find("key 'look.font': the font " + c.font + " is not a TrueType font the game can read: "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(dir / "data" / "prefs.toml"), progress);
    }
    // The font of our own, whole, is taken
    std::string text = shipped;
    text.replace(text.find("font = \"\""), 9, "font = \"" + seeds + "good.ttf\"");
    WriteFile(dir / "scene.toml", text);
    const ProgramRun run = Run({"--config", (dir / "scene.toml").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
