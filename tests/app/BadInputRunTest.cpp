// SPDX-License-Identifier: MIT
// The program given bad input from outside: a damaged scene data file, hostile saves, a
// wrong option or script. Each gives one clear message, and nothing crashes or is lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;
using testing_support::ProgramRun;
using testing_support::RunProgram;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class BadInputRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brickroll-bad-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        shipped = ReadFile(BRICKROLL_SOURCE_DIR "/data/scene.toml");
        ASSERT_FALSE(shipped.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {GameProgram(), "--headless", "--frames", "30", "--data-dir",
                                         (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    }
    // The shipped scene data with one text replaced, written beside the test's data folder.
    std::string SceneDataWith(const std::string& from, const std::string& to) {
        std::string text = shipped;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        const fs::path path = dir / "scene.toml";
        WriteFile(path, text);
        return path.string();
    }

    fs::path dir;
    std::string shipped;
};

// Every damage to the scene data stops the program before anything runs, with exit code
// 2 and one line that names the file and the key.
TEST_F(BadInputRun, DamagedSceneDataGivesOneLineNamingTheFileAndTheKey) {
    struct Case {
        std::string from, to, key;
    };
    const Case cases[] = {
        {"_maxSpeed = 10", "_maxSpeed = 400", "ball._maxSpeed"},
        {"_maxSpeed = 10", "_maxSpeed = \"fast\"", "ball._maxSpeed"},
        {"_endDeltaDuration = 1.5", "_endDeltaDuration = 60.0", "fever._endDeltaDuration"},
        {"_feverColor = [255, 150, 40, 255]", "_feverColor = [255, 150, 40]", "ball._feverColor"},
        {"[camera]", "[camera]\n_zoom = 2", "camera._zoom"},
        {"[screens]", "[screens", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        const std::string config = SceneDataWith(c.from, c.to);
        const ProgramRun run = Run({"--config", config});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(config), std::string::npos) << run.err;
        if (!c.key.empty()) {
            EXPECT_NE(run.err.find("'" + c.key + "'"), std::string::npos) << run.err;
        }
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// The keys a hostile file is found with: a damaged value among them must cost that value
// only, never the rest of the player's progress.
const std::string kProgress = "BestScore = 1234\nDontShowPPPopup = 1\n";

// Hostile saves: the game plays on, says once on standard error what was damaged and
// where the copy is, keeps the damaged file aside as it was, starts the damaged keys from
// their defaults and keeps every other key.
TEST_F(BadInputRun, HostileSavesNeverCrashLoseNothingElseAndAreKeptAside) {
    struct Case {
        std::string text;
        std::string message;  // on standard error; empty: nothing is said
        int levelIndex;
        bool progressKept;    // false: the whole file is damage and starts afresh
    };
    const Case cases[] = {
        {kProgress + "CurrenLevelKey = -1\n", "'CurrenLevelKey' = -1", 0, true},
        {kProgress + "CurrenLevelKey = -2147483648\n", "'CurrenLevelKey' = -2147483648", 0, true},
        {kProgress + "CurrenLevelKey = 2147483647\n", "'CurrenLevelKey' = 2147483647", 0, true},
        {kProgress + "CurrenLevelKey = 100000\n", "'CurrenLevelKey' = 100000", 0, true},
        {kProgress + "CurrenLevelKey = \"7\"\n", "'CurrenLevelKey' is not an integer", 0, true},
        {kProgress + "CurrenLevelKey = 3.5\n", "'CurrenLevelKey' is not an integer", 0, true},
        {kProgress + "CurrenLevelKey = 99999999999\n", "'CurrenLevelKey' = 99999999999", 0, true},
        {kProgress + "CurrenLevelKey = 5\nIsVibrationOn = 7\n", "'IsVibrationOn' = 7", 5, true},
        {kProgress + "CurrenLevelKey = 5\nSessionIndex = 0\n", "'SessionIndex' = 0", 5, true},
        {kProgress + "CurrenLevelKey = 99999\n", "", 99999, true},
        {std::string("\x00\xff\xfe garbage \x01\x02", 14), "is not a TOML file", 0, false},
        {"CurrenLevelKey = [1, 2, 3\n", "is not a TOML file", 0, false},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\n", "is not a TOML file", 0, false},
        {"CurrenLevelKey = 99999999999999999999999\n", "is not a TOML file", 0, false},
        {std::string(200000, '['), "is not a TOML file", 0, false},
        {std::string(2 << 20, '#'), "larger than 1 MB", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        WriteFile(data / "prefs.toml", c.text);
        const ProgramRun run = Run({"--stats", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"levelIndex\":" + std::to_string(c.levelIndex) + ","), std::string::npos) << run.out;

        const std::string after = ReadFile(data / "prefs.toml");
        if (c.progressKept) {
            EXPECT_NE(after.find("BestScore = 1234"), std::string::npos) << after;
            EXPECT_NE(after.find("DontShowPPPopup = 1"), std::string::npos) << after;
        }
        if (c.message.empty()) {
            EXPECT_TRUE(run.err.empty()) << run.err;
            EXPECT_FALSE(fs::exists(data / "prefs.toml.damaged.1"));
            continue;
        }
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find((data / "prefs.toml.damaged.1").string()), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(data / "prefs.toml.damaged.1"), c.text);
    }
}

// Saves that cannot be written at all (a data folder where nothing can be made): the run
// says so once, plays on, and ends normally.
TEST_F(BadInputRun, SavesThatCannotBeWrittenAreSaidOnceAndPlayGoesOn) {
    const ProgramRun run = RunProgram({GameProgram(), "--headless", "--frames", "30", "--data-dir", "/proc/self",
                                       "--stats", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.out;
    const auto said = run.err.find("progress cannot be saved");
    ASSERT_NE(said, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("progress cannot be saved", said + 1), std::string::npos) << run.err;
}

// The counters of the saves stop at the top of their range instead of wrapping round.
TEST_F(BadInputRun, CountersAtTheTopOfTheirRangeStayThere) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    WriteFile(data / "prefs.toml", kProgress + "SessionIndex = 2147483647\n");
    const ProgramRun run = Run({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string after = ReadFile(data / "prefs.toml");
    EXPECT_NE(after.find("SessionIndex = 2147483647"), std::string::npos) << after;
    EXPECT_NE(after.find("BestScore = 1234"), std::string::npos) << after;
}

TEST_F(BadInputRun, AWrongOptionOrScriptGivesOneMessageAndExitCodeTwo) {
    WriteFile(dir / "script.txt", "0.5 press\n0.2 release\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "many"},
        {"--ads", "sometimes"},
        {"--no-such-option"},
        {"--input", (dir / "script.txt").string()},
        {"--input", (dir / "missing.txt").string()},
        {"--config", (dir / "missing.toml").string()},
    };
    for (const auto& extra : cases) {
        SCOPED_TRACE(extra.front() + (extra.size() > 1 ? " " + extra[1] : ""));
        const ProgramRun run = Run(extra);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_GE(Lines(run.err), 1u);
        EXPECT_LE(Lines(run.err), 3u) << run.err;  // CLI11 may add a line saying where help is
    }
}

}  // namespace
