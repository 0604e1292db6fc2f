// SPDX-License-Identifier: MIT
// The built game in a window under a private Xvfb, on a machine without sound: what it
// says on standard error (nothing but its own lines) and what becomes of its screenshot
// when the disk refuses it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/XvfbDisplay.h"
#include "platform/sdl/PngFile.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;

// The lines of standard error that are not the game's own ("brickroll: ...").
std::vector<std::string> OtherLines(const std::string& err) {
    std::vector<std::string> other;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("brickroll: ", 0) != 0) other.push_back(line);
    return other;
}

class WindowRunOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testing_platform::XvfbDisplay::Installed()) return;
        xvfb = new testing_platform::XvfbDisplay();
        if (!xvfb->Start(startError)) {
            delete xvfb;
            xvfb = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    void SetUp() override {
        if (!testing_platform::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(xvfb, nullptr) << startError;
        dir = fs::temp_directory_path() / ("brickroll-window-out-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.toml") << "BestScore = 1234\nCurrenLevelKey = 5\nDontShowPPPopup = 1\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    static testing_platform::XvfbDisplay* xvfb;
    static std::string startError;
    fs::path dir;
};

testing_platform::XvfbDisplay* WindowRunOutput::xvfb = nullptr;
std::string WindowRunOutput::startError;

// A window run says nothing but its own lines: no sound library's noise about a missing
// card, no leak report from the system's libraries under the sanitizer build. A
// screenshot the disk refuses fails the run with one message and leaves the file that was
// there as it was; the saves are kept either way.
TEST_F(WindowRunOutput, SaysOnlyItsOwnLinesAndAScreenshotIsWrittenWholeOrNotAtAll) {
    const fs::path shot = dir / "shot.png";
    const std::string before = "the picture that was here before";
    struct Case {
        std::vector<std::string> program;
        std::string path;
        int exitCode;
        std::string message;  // empty: nothing is said
    };
    const Case cases[] = {
        {{GameProgram()}, shot.string(), 0, ""},
        {{GameProgram()}, "/dev/full", 1, "brickroll: the screenshot /dev/full was not written"},
        // A disk that takes no file over 4 kB.
        {{"/usr/bin/prlimit", "--fsize=4096", GameProgram()}, shot.string(), 1,
         "brickroll: the screenshot " + shot.string() + " was not written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.front() + " " + c.path);
        if (!fs::exists(c.program.front())) continue;  // no way to fill a disk here
        std::ofstream(shot, std::ios::binary) << before;
        std::vector<std::string> args = c.program;
        for (const std::string& a : std::vector<std::string>{"--seconds", "1", "--data-dir", (dir / "data").string(),
                                                             "--screenshot", c.path})
            args.push_back(a);
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // The graphics driver may say that its own shared memory met the full disk.
        if (c.program.size() == 1) {
            EXPECT_TRUE(OtherLines(run.err).empty()) << run.err;
        }
        if (c.message.empty()) {
            EXPECT_TRUE(run.err.empty()) << run.err;
            platform::RgbaImage picture;
            EXPECT_TRUE(platform::PngFile::Read(shot.string(), picture));
            EXPECT_GT(picture.width, 0);
        } else {
            const auto lines = static_cast<std::size_t>(std::count(run.err.begin(), run.err.end(), '\n'));
            EXPECT_EQ(lines - OtherLines(run.err).size(), 1u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(ReadFile(shot), before);
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos) << entry.path();
        const std::string saves = ReadFile(dir / "data" / "prefs.toml");
        EXPECT_NE(saves.find("BestScore = 1234\n"), std::string::npos) << saves;
        EXPECT_NE(saves.find("CurrenLevelKey = 5\n"), std::string::npos) << saves;
    }
}

}  // namespace
