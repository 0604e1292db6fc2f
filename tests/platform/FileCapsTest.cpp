// SPDX-License-Identifier: MIT
// The log and the analytics file stop growing at their cap and keep one older file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/services/AnalyticsFile.h"

namespace {

namespace fs = std::filesystem;

class FileCaps : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brickroll-caps-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileCaps, AnalyticsKeepsTheNewestLinesInTwoFilesAtMostTwiceTheCap) {
    const fs::path file = dir / "analytics.jsonl";
    engine::Time time;
    const std::string padding(200, 'x');
    std::int64_t lines = 0;
    {
        platform::AnalyticsFile analytics(file, time);
        while (lines * 200 < 3 * platform::AnalyticsFile::MaxFileBytes) {
            analytics.Begin("A", "design").AddText("pad", padding).AddInteger("n", lines).End();
            ++lines;
        }
        EXPECT_TRUE(analytics.IsGood());
    }
    const fs::path older = dir / "analytics.1.jsonl";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(static_cast<std::int64_t>(fs::file_size(file)), platform::AnalyticsFile::MaxFileBytes);
    EXPECT_LE(static_cast<std::int64_t>(fs::file_size(older)), platform::AnalyticsFile::MaxFileBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    // The newest line is in the current file, whole.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_NE(last.find("\"n\": " + std::to_string(lines - 1) + "}"), std::string::npos) << last;
}

TEST_F(FileCaps, TheLogKeepsOneOlderFile) {
    const fs::path file = dir / "brickroll.log";
    engine::Log::Open(file.string(), false);
    const std::string text(1000, 'y');
    for (std::size_t written = 0; written < 3 * engine::Log::MaxFileBytes; written += text.size()) engine::Log::Info(text);
    engine::Log::Close();
    EXPECT_TRUE(fs::exists(dir / "brickroll.1.log"));
    EXPECT_LE(fs::file_size(file), engine::Log::MaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "brickroll.1.log"), engine::Log::MaxFileBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Without a log file the errors are not lost: they go to standard error, and a message that
// sends the player to the details says so instead of pointing at a log that is not there.
TEST_F(FileCaps, ALogThatCannotBeOpenedSendsErrorsToStandardError) {
    std::ofstream(dir / "plain") << "x";  // a file where the log's folder would be
    const fs::path unopenable = dir / "plain" / "brickroll.log";
    ::testing::internal::CaptureStderr();
    engine::Log::Open(unopenable.string(), false);
    engine::Log::Error("the screenshot went wrong");
    engine::Log::Info("a quiet line");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot open the log file " + unopenable.string()), std::string::npos) << said;
    EXPECT_NE(said.find("the screenshot went wrong"), std::string::npos) << said;
    EXPECT_EQ(said.find("a quiet line"), std::string::npos) << said;
    EXPECT_EQ(engine::Log::WhereErrorsGo(), "standard error");

    const fs::path file = dir / "brickroll.log";
    engine::Log::Open(file.string(), false);
    EXPECT_EQ(engine::Log::WhereErrorsGo(), "the log, " + file.string());
    engine::Log::Close();
}

}  // namespace
