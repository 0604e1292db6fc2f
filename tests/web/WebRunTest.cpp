// SPDX-License-Identifier: MIT
// The browser build's program under node against this build's program: the same level
// dumps, the same run statistics and the same errors for the same seeds and options.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::RunProgram;

const std::string kWebProgram = BRICKROLL_SOURCE_DIR "/build/web/brickroll-node.js";
const std::string kConfig = BRICKROLL_SOURCE_DIR "/data/scene.toml";

// Figures of a run that depend on the machine (time, memory, the standard library's own
// allocations) are left out; everything the game decided stays.
std::string GameFigures(std::string stats) {
    static const std::regex machine(
        R"re("(meanFrameMs|maxFrameMs|rssKb|allocationsPerFrame|p50FrameMs|p99FrameMs|maxSettledFrameMs|maxSettledFrameCpuMs|slowFrames|fps)":[-0-9.e+]+,?)re");
    // The dearest frames are the machine's too: which frames they are, and what they cost.
    static const std::regex worst(R"re("(worstFrames|worstCpuFrames)":\[[^\]]*\],?)re");
    return std::regex_replace(std::regex_replace(stats, worst, ""), machine, "");
}

class WebRun : public ::testing::Test {
protected:
    void SetUp() override {
        // ./test makes the browser build first and then requires it; a plain ctest run
        // without one skips.
        if (!fs::exists(kWebProgram)) {
            if (std::getenv("BRICKROLL_REQUIRE_WEB")) FAIL() << "no browser build at " << kWebProgram;
            GTEST_SKIP() << "no browser build in build/web (scripts/web-build makes it, ./test does)";
        }
        _dir = fs::temp_directory_path() / ("brickroll-web-" + std::to_string(::getpid()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "native");
        fs::create_directories(_dir / "web");
    }
    void TearDown() override {
        if (!_dir.empty()) fs::remove_all(_dir);
    }

    // The same arguments to both programs, each with a data folder of its own.
    std::pair<ProgramRun, ProgramRun> RunBoth(const std::vector<std::string>& args) {
        std::vector<std::string> native{testing_support::GameProgram()};
        std::vector<std::string> web{"/usr/bin/env", "node", "--no-experimental-fetch", kWebProgram};
        for (const std::string& a : args) {
            native.push_back(a);
            web.push_back(a);
        }
        native.insert(native.end(), {"--data-dir", (_dir / "native").string()});
        web.insert(web.end(), {"--data-dir", (_dir / "web").string()});
        return {RunProgram(native), RunProgram(web)};
    }

    fs::path _dir;
};

TEST_F(WebRun, LevelDumpsAreTheSameForTheSameSeed) {
    const std::pair<const char*, const char*> cases[] = {{"1", "0"}, {"7", "40"}, {"26", "3"}, {"123456", "99"}};
    for (const auto& [seed, level] : cases) {
        const auto [native, web] = RunBoth({"--headless", "--config", kConfig, "--seed", seed, "--dump-level", level});
        ASSERT_EQ(native.exitCode, 0) << native.err;
        ASSERT_EQ(web.exitCode, 0) << web.err;
        EXPECT_GT(native.out.size(), 100u);
        EXPECT_EQ(web.out, native.out) << "seed " << seed << ", level " << level;
    }
}

TEST_F(WebRun, TheBotPlaysTheSameRunForTheSameSeed) {
    for (const char* seed : {"7", "3"}) {
        const auto [native, web] =
            RunBoth({"--headless", "--config", kConfig, "--seed", seed, "--autoplay", "--seconds", "15", "--stats", "-"});
        ASSERT_EQ(native.exitCode, 0) << native.err;
        ASSERT_EQ(web.exitCode, 0) << web.err;
        ASSERT_NE(native.out.find("\"score\":"), std::string::npos) << native.out;
        EXPECT_EQ(GameFigures(web.out), GameFigures(native.out)) << "seed " << seed;
    }
}

TEST_F(WebRun, BadInputGivesTheSameErrorAndExitCode) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--seed", "banana"},
        {"--headless", "--config", BRICKROLL_SOURCE_DIR "/tests/no-such-scene.toml"},
        {"--headless", "--frames", "-3"},
    };
    for (const auto& args : cases) {
        const auto [native, web] = RunBoth(args);
        EXPECT_EQ(native.exitCode, 2) << args[1] << " " << args[2];
        EXPECT_EQ(web.exitCode, native.exitCode) << args[1] << " " << args[2] << ": " << web.err;
        EXPECT_FALSE(native.err.empty());
        EXPECT_EQ(web.err, native.err) << args[1] << " " << args[2];
    }
}

}  // namespace
