// SPDX-License-Identifier: MIT
// The program given bad input from outside: a damaged scene data file, hostile saves, a
// wrong option or script. Each gives one clear message, and nothing crashes or is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
using testing_support::ReadFile;
using testing_support::RunProgram;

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

    // The player's progress, written before a run that must not lose it.
    void WriteProgress(const std::string& extra = "DontShowPPPopup = 1\n") {
        fs::create_directories(dir / "data");
        WriteFile(dir / "data" / "prefs.toml", kPlayerProgress + extra);
    }
    void ExpectProgressKept() {
        const std::string after = ReadFile(dir / "data" / "prefs.toml");
        EXPECT_NE(after.find("BestScore = 1234\n"), std::string::npos) << after;
        EXPECT_NE(after.find("CurrenLevelKey = 5\n"), std::string::npos) << after;
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    static constexpr const char* kPlayerProgress = "BestScore = 1234\nCurrenLevelKey = 5\n";

    ProgramRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {GameProgram(), "--headless", "--frames", "30", "--data-dir",
                                         (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    }
    // The shipped scene data with one text replaced, written beside the test's data folder.
    std::string SceneDataWith(const std::string& from, const std::string& to, const std::string& alsoFrom = {},
                              const std::string& alsoTo = {}) {
        std::string text = shipped;
        for (const auto& [a, b] : {std::pair{from, to}, std::pair{alsoFrom, alsoTo}}) {
            if (a.empty()) continue;
            const auto at = text.find(a);
            EXPECT_NE(at, std::string::npos) << a;
            if (at != std::string::npos) text.replace(at, a.size(), b);
        }
        const fs::path path = dir / "scene.toml";
        WriteFile(path, text);
        return path.string();
    }

    fs::path dir;
    std::string shipped;
};

// Every damage to the scene data stops the program before anything runs, with exit code
// 2 and one line that names the file and the key; the saves are not touched.
TEST_F(BadInputRun, DamagedSceneDataGivesOneLineNamingTheFileAndTheKey) {
    fs::create_directories(dir / "font-folder");
    WriteFile(dir / "not-a-font.ttf", "hello, I am text");
    struct Case {
        std::string from, to, key, message;
        std::string alsoFrom = {}, alsoTo = {};  // a second change in the same file
    };
    const Case cases[] = {
        {"_maxSpeed = 10", "_maxSpeed = 400", "ball._maxSpeed", "between 1 and"},
        // Levels too short for the ball to meet their finish line.
        {"_minLevelDuration = 3", "_minLevelDuration = 1", "level._minLevelDuration",
         "expected at least 3 rows in the shortest level, _minLevelDuration x ball._maxSpeed, found 1 x 1",
         "_maxSpeed = 10", "_maxSpeed = 1"},
        {"_minLevelDuration = 3", "_minLevelDuration = 1", "level._minLevelDuration", "found 1 x 2", "_maxSpeed = 10",
         "_maxSpeed = 2"},
        {"_maxSpeed = 10", "_maxSpeed = 1", "level._minLevelDuration", "found 2 x 1", "_minLevelDuration = 3",
         "_minLevelDuration = 2"},
        {"_maxSpeed = 10", "_maxSpeed = \"fast\"", "ball._maxSpeed", "the text \"fast\""},
        {"_maxSpeed = 10", "_maxSpeed = \"\\u001b[2Jfast\"", "ball._maxSpeed", "the text \"\\x1B[2Jfast\""},
        {"_endDeltaDuration = 0.7", "_endDeltaDuration = 60.0", "fever._endDeltaDuration", ""},
        {"_feverColor = [255, 150, 40, 255]", "_feverColor = [255, 150, 40]", "ball._feverColor", ""},
        {"[camera]", "[camera]\n_zoom = 2", "camera._zoom", "unknown key"},
        {"[screens]", "[screens", "", ""},
        {"deltaScaleX = 0.2", "deltaScaleX = 0.9000001", "ball.deltaScaleX", "between 0 and 0.9"},
        {"font = \"\"", "font = \"" + (dir / "font-folder").string() + "\"", "look.font", "is a folder"},
        {"font = \"\"", "font = \"/dev/zero\"", "look.font", "is not a plain file"},
        {"font = \"\"", "font = \"" + (dir / "not-a-font.ttf").string() + "\"", "look.font", "not a TrueType font"},
        {"_maxLevelDuration = 40", "_maxLevelDuration = 600", "level._maxLevelDuration", ""},
        {"Wall = { size = 760", "Wall = { size = 20000", "pool.Wall.size", ""},
        {"privacyPolicyLink = \"https://brickroll.example/privacy\"", "privacyPolicyLink = \"file:///etc/passwd\"",
         "screens.privacyPolicyLink", "expected an https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        WriteProgress();
        const std::string config = c.alsoFrom.empty() ? SceneDataWith(c.from, c.to)
                                                      : SceneDataWith(c.from, c.to, c.alsoFrom, c.alsoTo);
        const ProgramRun run = Run({"--config", config});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(config), std::string::npos) << run.err;
        if (!c.key.empty()) {
            EXPECT_NE(run.err.find("'" + c.key + "'"), std::string::npos) << run.err;
        }
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "outside text reaches the terminal raw";
        EXPECT_TRUE(run.out.empty()) << run.out;
        ExpectProgressKept();
    }
}

// Scene data the checks accept must play: limits at their own edge, and pools that may
// not grow and run dry at once (the game leaves the objects out).
TEST_F(BadInputRun, AcceptedSceneDataPlaysWithoutCrashing) {
    std::string dry = shipped;
    for (std::size_t at = 0; (at = dry.find(", expand = true }", at)) != std::string::npos;)
        dry.replace(at, 17, ", expand = false }");
    for (std::size_t at = 0; (at = dry.find("{ size = ", at)) != std::string::npos; at += 9) {
        const std::size_t end = dry.find(',', at);
        dry.replace(at + 9, end - at - 9, "1");
    }
    WriteFile(dir / "dry.toml", dry);
    struct Case {
        std::string name, config;
        int levelsWon;  // at least, in the run's minute
    };
    const auto copy = [this](const std::string& made, const char* name) {
        fs::copy_file(made, dir / name);
        return (dir / name).string();
    };
    const Case cases[] = {
        {"limits at their edge",
         copy(SceneDataWith("deltaScaleX = 0.2\ndeltaScaleZ = 0.1", "deltaScaleX = 0.9\ndeltaScaleZ = 0.9"), "edge.toml"),
         0},
        {"pools that run dry", (dir / "dry.toml").string(), 0},
        // The shortest levels the checks accept: three rows, at the slowest speed or in a second.
        {"three-row levels at one row a second",
         copy(SceneDataWith("_maxSpeed = 10", "_maxSpeed = 1", "_maxLevelDuration = 40", "_maxLevelDuration = 3"),
              "slow.toml"),
         4},
        {"three-row levels in a second",
         copy(SceneDataWith("_minLevelDuration = 3", "_minLevelDuration = 1", "_maxSpeed = 10", "_maxSpeed = 3"),
              "short.toml"),
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProgress();
        const ProgramRun run = RunProgram({GameProgram(), "--headless", "--autoplay", "--frames", "3600", "--data-dir",
                                           (dir / "data").string(), "--config", c.config, "--stats", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        EXPECT_NE(run.out.find("\"frames\":3600"), std::string::npos) << run.out;
        const auto won = run.out.find("\"levelsWon\":");
        ASSERT_NE(won, std::string::npos) << run.out;
        EXPECT_GE(std::atoi(run.out.c_str() + won + 12), c.levelsWon) << run.out;
        const std::string after = ReadFile(dir / "data" / "prefs.toml");
        EXPECT_NE(after.find("BestScore = 1234\n"), std::string::npos) << after;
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
    // Leaving the app twice writes the session number twice.
    const fs::path script = dir / "leave.txt";
    WriteFile(script, "0.1 pause\n0.2 resume\n0.3 pause\n");
    const ProgramRun run = RunProgram({GameProgram(), "--headless", "--frames", "30", "--data-dir", "/proc/self",
                                       "--input", script.string(), "--stats", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.out;
    const auto said = run.err.find("progress cannot be saved");
    ASSERT_NE(said, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("progress cannot be saved", said + 1), std::string::npos) << run.err;
}

// Saves the system will not let the game read are not damaged: the run says so once with the
// system's reason, plays from defaults with the notice that progress is not kept, and leaves
// the file where and as it is (a looped link: unreadable for root too).
TEST_F(BadInputRun, SavesThatCannotBeReadAreNeitherMovedNorWrittenOver) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    fs::create_symlink("prefs.toml", data / "prefs.toml");
    const ProgramRun run = Run({"--stats", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"levelIndex\":0,"), std::string::npos) << run.out;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find((data / "prefs.toml").string() + " cannot be read"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::strerror(ELOOP)), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing is saved this run"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_symlink(data / "prefs.toml"));
    EXPECT_EQ(fs::read_symlink(data / "prefs.toml"), "prefs.toml");
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("prefs.toml."), std::string::npos) << entry.path();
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

// Wrong, conflicting or unusable options: one message saying what was expected, exit code
// 2 before anything runs (1 when the run's own output could not be written), and the saves
// untouched. Numbers are asked for in words, never with the limits of a type.
TEST_F(BadInputRun, WrongOptionsGiveOneMessageAndLoseNothing) {
    fs::create_directories(dir / "folder");
    const std::string data = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "abc"}, 2, "--frames: expected a whole number of at least 1, found 'abc'"},
        {{"--frames", "0"}, 2, "--frames: expected a whole number of at least 1"},
        {{"--levels", "0"}, 2, "--levels: expected a whole number of at least 1, found '0'"},
        {{"--seconds", "nan"}, 2, "--seconds: expected a number of seconds greater than 0, found 'nan'"},
        {{"--seconds", "inf"}, 2, "--seconds: expected a number of seconds greater than 0"},
        {{"--seconds", "-1"}, 2, "--seconds: expected a number of seconds greater than 0"},
        {{"--seconds", "0"}, 2, "--seconds: expected a number of seconds greater than 0, found '0'"},
        {{"--seconds", "0x1p0"}, 2, "--seconds: expected a number of seconds greater than 0, found '0x1p0'"},
        {{"--seed", "-5"}, 2, "--seed: expected a whole number from 0 to 4294967295"},
        {{"--seed", "0x10"}, 2, "--seed: expected a whole number from 0 to 4294967295, found '0x10'"},
        {{"--seed", "4294967296"}, 2, "--seed: expected a whole number from 0 to 4294967295, found '4294967296'"},
        {{"--frames", "+5"}, 2, "--frames: expected a whole number of at least 1, found '+5'"},
        {{"--frames", "99999999999999999999"}, 2, "--frames: expected a whole number of at least 1"},
        {{"--window", "4294967836x960"}, 2, "--window: expected WIDTHxHEIGHT with each side from 160 to 16384"},
        {{"--window", "540x960x1"}, 2, "--window: expected WIDTHxHEIGHT with each side from 160 to 16384"},
        {{"--window", "0x21Cx960"}, 2, "--window: expected WIDTHxHEIGHT with each side from 160 to 16384"},
        {{"--ads", "0x0.8p0"}, 2, "--ads: expected always, never or a fill rate between 0 and 1, found '0x0.8p0'"},
        {{"--ads", "1.5"}, 2, "--ads: expected always, never or a fill rate between 0 and 1, found '1.5'"},
        {{"--ads", "nan"}, 2, "--ads: expected always, never or a fill rate between 0 and 1, found 'nan'"},
        {{"--dump-level", "100000"}, 2, "--dump-level: expected a level index, a whole number from 0 to 99999"},
        {{"--levels", "3"}, 2, "--levels: nobody plays a headless run but the bot"},
        {{"--data-dir", ""}, 2, "--data-dir: expected a folder, found ''"},
        {{"--stats", ""}, 2, "--stats: expected a file"},
        {{"--config", ""}, 2, "--config: expected a file"},
        {{"--frames", "30", "--stats", (dir / "missing" / "stats.json").string()}, 2,
         "the folder " + (dir / "missing").string() + " does not exist"},
        {{"--frames", "30", "--stats", "/dev/full"}, 1,
         "the statistics were not written: cannot write /dev/full (No space left on device)"},
        {{"--dump-level", "3", "--autoplay"}, 2, "--dump-level excludes --autoplay"},
        {{"--autoplay", "clever", "--frames", "30"}, 2, "--autoplay: expected nothing, perfect or human, found 'clever'"},
        {{"--autoplay", "--reaction", "250", "--frames", "30"}, 2, "add --autoplay human"},
        {{"--autoplay", "human", "--reaction", "300-200", "--frames", "30"}, 2,
         "--reaction: expected MIN-MAX or one value, whole milliseconds from 0 to 2000 with MIN <= MAX, found '300-200'"},
        {{"--autoplay", "human", "--reaction", "fast", "--frames", "30"}, 2, "found 'fast'"},
        {{"--autoplay", "human", "--jitter", "-1", "--frames", "30"}, 2, "--jitter: expected a whole number"},
        {{"--autoplay", "human", "--misread", "1.5", "--frames", "30"}, 2,
         "--misread: expected a chance from 0 to 1, found '1.5'"},
        {{"--dump-level", "3", "--stats", "-"}, 2, "excludes"},
        {{"--dump-level", "3", "--frames", "30"}, 2, "excludes"},
        {{"--frames", "30", "--screenshot", (dir / "shot.png").string()}, 2, "--headless excludes --screenshot"},
        {{"--ads", "\x1b[31mred"}, 2, "found '\\x1B[31mred'"},
        {{"--msaa", "\x1b[31mred"}, 2, "--msaa: expected auto, on or off, found '\\x1B[31mred'"},
        {{"--vsync", "maybe"}, 2, "--vsync: expected on or off, found 'maybe'"},
        {{"--render-scale", "2"}, 2, "--render-scale: expected auto or a number from 0.25 to 1, found '2'"},
        {{"--render-scale", "0.2"}, 2, "--render-scale: expected auto or a number from 0.25 to 1, found '0.2'"},
        {{"--render-scale", "nan"}, 2, "--render-scale: expected auto or a number from 0.25 to 1, found 'nan'"},
        {{"--render-scale", "0.5x"}, 2, "--render-scale: expected auto or a number from 0.25 to 1, found '0.5x'"},
        {{"--seed", "\x1b[2J"}, 2, "--seed: expected a whole number from 0 to 4294967295, found '\\x1B[2J'"},
        {{"--no-such-option"}, 2, "--no-such-option"},
        {{"--\x1b[31mred"}, 2, "--\\x1B[31mred"},
        {{"\x1b]0;title\x07"}, 2, "\\x1B]0;title\\x07"},
        {{"--frames", "30", "--input", (dir / "folder").string()}, 2, "is a folder"},
        {{"--frames", "30", "--input", (dir / "missing.txt").string()}, 2, "cannot be opened"},
        {{"--frames", "30", "--config", (dir / "missing.toml").string()}, 2, "cannot be opened"},
        {{"--frames", "30", "--vsync", "off"}, 0, "--vsync is ignored with --headless"},
        {{"--frames", "30", "--render-scale", "0.5"}, 0, "--render-scale is ignored with --headless"},
        {{"--safe-area", "47,0,34"}, 2, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT, four numbers of points"},
        {{"--safe-area", "47,0,34,0,0"}, 2, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "47,0,-34,0"}, 2, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "nan,0,0,0"}, 2, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "47,0,,0"}, 2, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--frames", "30", "--safe-area", "47,0,34.5,0"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        WriteProgress();
        std::vector<std::string> args = {GameProgram(), "--headless"};
        if (std::find(c.args.begin(), c.args.end(), "--data-dir") == c.args.end()) {
            args.push_back("--data-dir");
            args.push_back(data);
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_LE(Lines(run.err), 2u) << run.err;  // CLI11 adds a line saying where help is
        EXPECT_LT(run.err.size(), 400u) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "outside text reaches the terminal raw";
        ExpectProgressKept();
    }
}

// Numbers are read as decimal by every option, whatever their leading zeros: "010" is ten
// frames, not the eight an octal reading gives.
TEST_F(BadInputRun, NumbersAreDecimalForEveryOption) {
    WriteProgress();
    const ProgramRun run = RunProgram({GameProgram(), "--headless", "--data-dir", (dir / "data").string(), "--frames",
                                       "010", "--ads", "0.50", "--stats", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":10,"), std::string::npos) << run.out;
    ExpectProgressKept();
}

// Files the run writes (the sound, the recording, the statistics) are written whole or
// not at all: a full disk or a device that refuses writes fails the run with one message
// (exit 1), and the path keeps what it had before; a pipe nobody reads is refused at once
// instead of holding the game. Nothing is left beside the file, and the saves are kept.
TEST_F(BadInputRun, OutputsThatCannotBeWrittenFailTheRunAndLeaveNoFileThatLies) {
    const fs::path out = dir / "out";
    const std::string before = "what was here before\n";
    // A disk that fills up after the first 64 kB of any file the game writes.
    const std::vector<std::string> fullDisk = {"/usr/bin/prlimit", "--fsize=65536", GameProgram()};
    struct Case {
        std::vector<std::string> program;
        std::string option;
        bool fifo;  // a pipe nobody reads at the path, instead of a file
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{GameProgram()}, "--audio-out", false, 0, ""},
        {fullDisk, "--audio-out", false, 1, "the sound file was not written: cannot write " + out.string() + " (File too large)"},
        {{GameProgram()}, "--audio-out", true, 2, "--audio-out: " + out.string() + " is a pipe that nobody reads"},
        {fullDisk, "--record", false, 1, "the recording was not written: cannot write " + out.string() + " (File too large)"},
        {{GameProgram()}, "--record", true, 2, "--record: " + out.string() + " is a pipe that nobody reads"},
        {{GameProgram()}, "--stats", true, 1, "the statistics were not written: " + out.string() + " is a pipe that nobody reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.front() + " " + c.option + (c.fifo ? " (a pipe)" : ""));
        if (!fs::exists(c.program.front())) continue;  // no way to fill a disk here
        WriteProgress();
        fs::remove(out);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(out.c_str(), 0644), 0) << std::strerror(errno);
        } else {
            WriteFile(out, before);
        }
        std::vector<std::string> args = c.program;
        // A run long enough for every file to grow past the full disk's size (the
        // recording by its taps).
        std::string script;
        for (int i = 0; i < 3000; ++i) script += std::to_string(0.01 * i) + (i % 2 ? " release\n" : " press\n");
        WriteFile(dir / "script.txt", script);
        for (const std::string& a : std::vector<std::string>{"--headless", "--frames", "1200", "--input",
                                                             (dir / "script.txt").string(), "--data-dir",
                                                             (dir / "data").string(), c.option, out.string()})
            args.push_back(a);
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.message.empty()) {
            EXPECT_TRUE(run.err.empty()) << run.err;
            EXPECT_GT(fs::file_size(out), 200000u);
        } else {
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            if (c.fifo) {
                EXPECT_EQ(fs::status(out).type(), fs::file_type::fifo);
            } else {
                EXPECT_EQ(ReadFile(out), before);
            }
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("out."), std::string::npos) << entry.path();
        ExpectProgressKept();
    }
}

// A recording never destroys what it would replace before the run is over: a run refused
// at start leaves the file as it was, and the script being played is refused as the
// recording's file however it is named (another spelling, a link, a second name).
TEST_F(BadInputRun, ARecordingNeverDestroysAFileBeforeItIsWrittenWhole) {
    const fs::path script = dir / "script.txt";
    const std::string text = "0.5 press\n1 release\n";
    WriteFile(script, text);
    fs::create_symlink(script, dir / "link.txt");
    fs::create_hard_link(script, dir / "second-name.txt");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--record", script.string(), "--config", (dir / "missing.toml").string()}, "cannot be opened"},
        {{"--record", script.string(), "--input", script.string()},
         "--record: " + script.string() + " is the script --input plays"},
        {{"--record", (dir / "." / "script.txt").string(), "--input", script.string()}, "is the script --input plays"},
        {{"--record", (dir / "link.txt").string(), "--input", script.string()}, "is the script --input plays"},
        {{"--record", (dir / "second-name.txt").string(), "--input", script.string()}, "is the script --input plays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        WriteProgress();
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(script), text);
        EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
        ExpectProgressKept();
    }
}

// Special files where the game keeps its own files, or given as its input, never hold the
// game: a pipe at the log or the analytics is left alone (the log's errors go to standard
// error, the reports are dropped) and the run plays; a pipe nobody writes to as the
// script or the scene data is refused.
TEST_F(BadInputRun, PipesAndDevicesNeverHoldTheGame) {
    struct Case {
        std::string pipeAt;  // in the data folder, or the option given a pipe
        int exitCode;
        std::string message;  // empty: nothing is said
    };
    const Case cases[] = {
        {"analytics.jsonl", 0, ""},
        {"brickroll.log", 0, "cannot open the log file " + (dir / "data" / "brickroll.log").string() +
                                  ": it is not a plain file; errors go to standard error instead"},
        {"--input", 2, "pipe: is a pipe with nothing written to it"},
        {"--config", 2, "pipe: is a pipe with nothing written to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipeAt);
        fs::remove_all(dir / "data");
        WriteProgress();
        const bool option = c.pipeAt.rfind("--", 0) == 0;
        const fs::path pipe = option ? dir / "pipe" : dir / "data" / c.pipeAt;
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0) << std::strerror(errno);
        const ProgramRun run = option ? Run({c.pipeAt, pipe.string(), "--stats", "-"}) : Run({"--stats", "-"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.message.empty()) {
            EXPECT_TRUE(run.err.empty()) << run.err;
        } else {
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        if (c.exitCode == 0) {
            EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.out;
        }
        EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
        ExpectProgressKept();
    }
}

// A line an earlier run left cut short (a full disk, a crash) stays a line of its own: the
// next run's reports start on a fresh line, each one whole JSON.
TEST_F(BadInputRun, AnalyticsOfANewRunStartOnAFreshLine) {
    WriteProgress();
    const std::string torn = "{\"t\": 12.5, \"sdk\": \"A\", \"op\": \"prog";
    WriteFile(dir / "data" / "analytics.jsonl", torn);
    const ProgramRun run = Run({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(ReadFile(dir / "data" / "analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, torn);
    int whole = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("{\"t\": ", 0), 0u) << line;
        EXPECT_EQ(line.back(), '}') << line;
        ++whole;
    }
    EXPECT_GT(whole, 0);
    ExpectProgressKept();
}

// Started with its standard streams closed, the game gives them the null device: what is
// meant for the terminal (the help, the statistics, a level dump, the messages) never
// lands in the log or the analytics, and the run ends as it would.
TEST_F(BadInputRun, ClosedStandardStreamsNeverSendTheGamesTextIntoItsFiles) {
    struct Case {
        std::string closing;  // the shell's redirections
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {">&-", {"--help"}},
        {">&-", {"--frames", "30", "--stats", "-"}},
        {">&-", {"--dump-level", "3"}},
        {">&- 2>&- <&-", {"--frames", "30", "--stats", "-", "--seed", "\x1b"}},
        {">&- 2>&- <&-", {"--frames", "30", "--stats", "-", "--vsync", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing + " " + c.args.front());
        fs::remove_all(dir / "data");
        WriteProgress();
        std::vector<std::string> args = {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + c.closing, GameProgram(),
                                         "--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, c.args.back() == "\x1b" ? 2 : 0) << run.err;
        for (const char* file : {"brickroll.log", "analytics.jsonl"}) {
            const std::string text = ReadFile(dir / "data" / file);
            for (const char* meant : {"--headless", "\"frames\"", "\"startIndex\"", "brickroll:"})
                EXPECT_EQ(text.find(meant), std::string::npos) << file << ": " << text.substr(0, 400);
        }
        ExpectProgressKept();
    }
}

// Two copies of the game on one data folder: the first holds the folder and keeps saving;
// the second says so in one line, plays from the saves as they are and writes nothing, so
// that neither copy's progress is written over by the other's.
TEST_F(BadInputRun, ASecondCopyOnTheSameDataFolderPlaysWithoutSaving) {
    WriteProgress();
    const std::string saved = ReadFile(dir / "data" / "prefs.toml");
    // The first copy writes its sound into a pipe the test reads only at the end, so that
    // it stands still in the middle of its run, holding the folder.
    const fs::path pipe = dir / "sound.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0) << std::strerror(errno);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    const std::vector<std::string> first = {GameProgram(), "--headless", "--frames", "240", "--data-dir",
                                            (dir / "data").string(), "--audio-out", pipe.string()};
    std::vector<char*> argv;
    for (const std::string& a : first) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    pollfd sound{reader, POLLIN, 0};
    ASSERT_EQ(poll(&sound, 1, 120000), 1) << "the first copy never started playing";

    const ProgramRun second = RunProgram({GameProgram(), "--headless", "--autoplay", "--levels", "1", "--data-dir",
                                          (dir / "data").string(), "--stats", "-"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Lines(second.err), 1u) << second.err;
    EXPECT_NE(second.err.find("another copy of the game is playing on the data folder " + (dir / "data").string() +
                              "; this one plays without saving"),
              std::string::npos)
        << second.err;
    // It played from the level the saves are on, and won it.
    EXPECT_NE(second.out.find("\"levelIndex\":6,"), std::string::npos) << second.out;
    EXPECT_EQ(ReadFile(dir / "data" / "prefs.toml"), saved);

    // The first copy ends its run and saves as it would alone.
    ::fcntl(reader, F_SETFL, 0);
    char buffer[65536];
    while (::read(reader, buffer, sizeof buffer) > 0) {
    }
    ::close(reader);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;  // a pipe holds no sound file
    ExpectProgressKept();

    // With the folder free again, a copy saves.
    const ProgramRun alone = RunProgram({GameProgram(), "--headless", "--autoplay", "--levels", "1", "--data-dir",
                                         (dir / "data").string()});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(alone.err.empty()) << alone.err;
    EXPECT_NE(ReadFile(dir / "data" / "prefs.toml").find("CurrenLevelKey = 6\n"), std::string::npos);
}

// Text from outside (key names in the saves and the scene data, the paths given on the
// command line) reaches the terminal escaped, as one line: no escape sequence, bell or
// line break of its own gets through.
TEST_F(BadInputRun, OutsideTextReachesTheTerminalEscapedOnOneLine) {
    const std::string hostile = "\x1b]0;owned\x07\n\x1b[2J";
    const std::string shown = "\\x1B]0;owned\\x07\\x0A\\x1B[2J";
    const std::string missing = (dir / ("missing" + hostile)).string();
    const std::string missingShown = (dir / ("missing" + shown)).string();
    struct Case {
        std::string saves;  // the prefs file's text, besides the progress
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"\"" + std::string("\\u001b[2Jkey") + "\" = \"x\"\n", {}, 0, "'\\x1B[2Jkey' is not an integer"},
        {"", {"--config", SceneDataWith("[camera]", "[camera]\n\"\\u001b]0;owned\\u0007\" = 2")}, 2,
         "key 'camera.\\x1B]0;owned\\x07': unknown key"},
        {"", {"--config", missing}, 2, missingShown + ": cannot be opened"},
        {"", {"--input", missing}, 2, missingShown + ": cannot be opened"},
        {"", {"--audio-out", (fs::path(missing) / "sound.wav").string()}, 2,
         "--audio-out: the folder " + missingShown + " does not exist"},
        {"", {"--record", (fs::path(missing) / "script.txt").string()}, 2,
         "--record: the folder " + missingShown + " does not exist"},
        {"", {"--stats", (fs::path(missing) / "stats.json").string()}, 2,
         "--stats: the folder " + missingShown + " does not exist"},
        {"", {"--data-dir", "/proc/self/" + hostile}, 2, "cannot use the data folder /proc/self/" + shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "saves" : c.args.front());
        fs::remove_all(dir / "data");
        WriteProgress("DontShowPPPopup = 1\n" + c.saves);
        std::vector<std::string> args = {GameProgram(), "--headless", "--frames", "30"};
        if (c.args.empty() || c.args.front() != "--data-dir") {
            args.push_back("--data-dir");
            args.push_back((dir / "data").string());
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << "outside text reaches the terminal raw";
        const std::string after = ReadFile(dir / "data" / "prefs.toml");
        EXPECT_NE(after.find("BestScore = 1234\n"), std::string::npos) << after;
        EXPECT_NE(after.find("CurrenLevelKey = 5\n"), std::string::npos) << after;
    }
}

// The saves are written whatever stands beside them: a folder planted where the temporary
// file goes never blocks them, and saves kept as a link stay a link to the file it names,
// which holds the new progress.
TEST_F(BadInputRun, SavesAreWrittenPastAPlantedFolderAndThroughALink) {
    struct Case {
        std::string name;
        bool link;
    };
    for (const Case& c : {Case{"a folder at prefs.toml.tmp", false}, Case{"saves kept as a link", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        WriteProgress();
        const fs::path data = dir / "data";
        fs::path saves = data / "prefs.toml";
        if (c.link) {
            fs::create_directories(dir / "elsewhere");
            fs::rename(saves, dir / "elsewhere" / "mine.toml");
            fs::create_symlink(dir / "elsewhere" / "mine.toml", saves);
            saves = dir / "elsewhere" / "mine.toml";
        } else {
            fs::create_directories(data / "prefs.toml.tmp");
            WriteFile(data / "prefs.toml.tmp" / "keep", "x");
        }
        const ProgramRun run = RunProgram({GameProgram(), "--headless", "--autoplay", "--levels", "1", "--data-dir",
                                           data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        const std::string after = ReadFile(saves);
        EXPECT_NE(after.find("BestScore = 1234\n"), std::string::npos) << after;
        EXPECT_NE(after.find("CurrenLevelKey = 6\n"), std::string::npos) << after;
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(data / "prefs.toml"));
            EXPECT_EQ(fs::read_symlink(data / "prefs.toml"), saves);
        } else {
            EXPECT_EQ(ReadFile(data / "prefs.toml.tmp" / "keep"), "x");
        }
        // Nothing is left beside the saves.
        for (const fs::path& folder : {data, dir / "elsewhere"}) {
            if (!fs::exists(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "prefs.toml.tmp" || name.find(".tmp") == std::string::npos) << entry.path();
            }
        }
    }
}

// A script whose taps press nothing again and again tells the first few and counts the rest.
TEST_F(BadInputRun, TapsThatPressNothingAreToldAFewTimesAndCounted) {
    WriteProgress();
    std::string script;
    for (int i = 0; i < 500; ++i) script += std::to_string(0.0009 * (i + 1)) + " tap WatchVideoButton\n";
    WriteFile(dir / "script.txt", script);
    const ProgramRun run = Run({"--input", (dir / "script.txt").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(Lines(run.err), 11u) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("script.txt:1: tap WatchVideoButton at 0.001 s pressed nothing"), std::string::npos);
    EXPECT_NE(run.err.find("script.txt:10: tap WatchVideoButton"), std::string::npos);
    EXPECT_EQ(run.err.find("script.txt:11:"), std::string::npos);
    EXPECT_NE(run.err.find("brickroll: and 490 more taps pressed nothing (500 in all)\n"), std::string::npos) << run.err;
    ExpectProgressKept();
}

// A window run's screenshot into a folder that is not there is refused before the run,
// as the statistics are, instead of being found unwritten once the run is over.
TEST_F(BadInputRun, AScreenshotIntoAMissingFolderIsRefusedBeforeTheRun) {
    WriteProgress();
    const fs::path missing = dir / "missing";
    const ProgramRun run = RunProgram({GameProgram(), "--data-dir", (dir / "data").string(), "--seconds", "1",
                                       "--screenshot", (missing / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("--screenshot: the folder " + missing.string() + " does not exist"), std::string::npos)
        << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    ExpectProgressKept();
}

// A run whose output goes to a full standard output fails and says so.
TEST_F(BadInputRun, OutputThatCannotBeWrittenFailsTheRun) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "30", "--stats", "-"},
        {"--dump-level", "3"},
    };
    for (const auto& extra : cases) {
        SCOPED_TRACE(extra.front());
        WriteProgress();
        std::vector<std::string> args = {GameProgram(), "--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = RunProgram(args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find("to standard output (No space left on device)"), std::string::npos) << run.err;
        ExpectProgressKept();
    }
}

// Input scripts: a bad line or a control name that does not exist stops the run before it
// starts (exit 2, file and line); a tap acts as a finger, so one on a hidden or covered
// control presses nothing, and the run names the line and fails at its end (exit 1).
TEST_F(BadInputRun, HostileScriptsAreRefusedWithTheirLineAndTapsActAsAFinger) {
    const fs::path script = dir / "script.txt";
    const std::string noNotice = "DontShowPPPopup = 1\n";
    struct Case {
        std::string text;
        std::string prefs;  // besides the progress
        int exitCode;
        std::string message;  // empty: nothing is said
    };
    const Case cases[] = {
        {"0.5 tap StartButon\n", noNotice, 2, "script.txt:1: no control named 'StartButon'"},
        {"# a comment\n\n0.5 tap\n", noNotice, 2, "script.txt:3: 'tap' needs the name of a control"},
        {"1 press\n0.5 release\n", noNotice, 2, "script.txt:2: times must not go backwards"},
        {"0.5 \x1b[2J\x07" "boom\n", noNotice, 2, "found '\\x1B[2J\\x07boom'"},
        {"0.5 " + std::string(5000, 'x') + "\n", noNotice, 2, "xxx..."},
        {"nan press\n", noNotice, 2, "script.txt:1: expected a time in seconds"},
        {std::string(9u << 20, '#'), noNotice, 2, "is larger than 8 MB"},
        {"0.3 tap StartButton\n", "", 1,
         "script.txt:1: tap StartButton at 0.300 s pressed nothing: 'StartButton' is covered by 'Card'"},
        {"0.3 tap WatchVideoButton\n", noNotice, 1,
         "script.txt:1: tap WatchVideoButton at 0.300 s pressed nothing: 'WatchVideoButton' is not on screen"},
        {"0.2 tap PrivacyOkButton\n0.3 tap StartButton\n", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        WriteProgress(c.prefs);
        WriteFile(script, c.text);
        const ProgramRun run = Run({"--input", script.string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.message.empty()) {
            EXPECT_TRUE(run.err.empty()) << run.err;
        } else {
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        EXPECT_LT(run.err.size(), 1000u) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "outside text reaches the terminal raw";
        ExpectProgressKept();
    }
}

}  // namespace
