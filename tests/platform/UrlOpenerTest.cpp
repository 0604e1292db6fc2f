// SPDX-License-Identifier: MIT
// Which links the game hands to the desktop: web pages over https and mail, nothing else,
// and only from a run with a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyHttpsAndMailLinksWithoutSpacesAreOpened) {
    struct Case {
        std::string link;
        bool allowed;
    };
    const Case cases[] = {
        {"https://brickroll.example/privacy", true},
        {"HTTPS://brickroll.example/privacy", true},
        {"mailto:team@brickroll.example?subject=Hello%20there", true},
        {"https://play.google.com/store/apps/details?id=com.example.brickroll", true},
        {"http://brickroll.example/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"", false},
        {"https://brickroll.example/a b", false},
        {"https://brickroll.example/\n--option", false},
        {std::string("https://brickroll.example/\0x", 28), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SdlUrlOpener::IsAllowedLink(c.link), c.allowed) << c.link;
}

}  // namespace

namespace {

// The desktop's link opener replaced, for the test's time, by one that writes down the
// links it is given, so that an open can be seen without starting anything real.
class LinkOpenerOnPath : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brickroll-links-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        opened = dir / "opened.txt";
        const fs::path fake = dir / "bin" / "xdg-open";
        std::ofstream(fake) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
        fs::permissions(fake, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        setenv("PATH", ((dir / "bin").string() + ":" + _oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", _oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // What the opener was given, once it has had time to write it (it runs beside us).
    std::string OpenedEventually() {
        for (int i = 0; i < 500 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testing_support::ReadFile(opened);
    }

    fs::path dir;
    fs::path opened;

private:
    std::string _oldPath;
};

TEST_F(LinkOpenerOnPath, LinksReachTheDesktopOnlyOnceTheGameHasAWindow) {
    platform::SdlUrlOpener opener;
    engine::Log::ClearRecent();
    opener.OpenUrl("https://brickroll.example/privacy");
    const auto lines = engine::Log::Recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://brickroll.example/privacy"), std::string::npos) << lines[0];

    opener.SetOpensLinks(true);
    opener.OpenUrl("https://brickroll.example/rate");
    // Only the link given with a window was opened.
    EXPECT_EQ(OpenedEventually(), "https://brickroll.example/rate\n");
}

// A headless run whose script taps the privacy policy's link names it in the log and opens nothing.
TEST_F(LinkOpenerOnPath, AHeadlessRunOpensNoLink) {
    std::ofstream(dir / "script.txt") << "0.2 tap PrivacyPolicyButton\n";
    const testing_support::ProgramRun run =
        testing_support::RunProgram({testing_support::GameProgram(), "--headless", "--frames", "30", "--data-dir",
                                     (dir / "data").string(), "--input", (dir / "script.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = testing_support::ReadFile(dir / "data" / "brickroll.log");
    EXPECT_NE(log.find("Not opening the link https://"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(opened)) << testing_support::ReadFile(opened);
}

}  // namespace
