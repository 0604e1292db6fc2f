// SPDX-License-Identifier: MIT
// The preferences store: defaults, persistence across reopen, damaged and hostile files.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("brickroll-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.toml";
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PrefsTest, MissingKeysGiveTheCallersDefault) {
    engine::Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("SessionIndex", 1), 1);
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", 1), 1);
    EXPECT_FALSE(prefs.HasKey("BestScore"));
    EXPECT_FALSE(fs::exists(file));  // reading writes nothing
}

TEST_F(PrefsTest, ValuesSurviveAReopenAndTheFileIsReadableByAPerson) {
    {
        engine::Prefs prefs(file);
        prefs.SetInt("CurrenLevelKey", 7);
        prefs.SetInt("BestScore", 1234);
        prefs.SetInt("BestScore", 1500);
        prefs.SetInt("Weird key \"with\" quotes", -3);
    }
    const std::string text = Read(file);
    EXPECT_NE(text.find("CurrenLevelKey = 7"), std::string::npos) << text;
    EXPECT_NE(text.find("BestScore = 1500"), std::string::npos) << text;
    engine::Prefs again(file);
    EXPECT_EQ(again.GetInt("CurrenLevelKey"), 7);
    EXPECT_EQ(again.GetInt("BestScore"), 1500);
    EXPECT_EQ(again.GetInt("Weird key \"with\" quotes"), -3);
    EXPECT_FALSE(fs::exists(dir / "prefs.toml.tmp"));
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
    const std::string damaged[] = {
        "CurrenLevelKey = ",                   // cut short mid-write by an old version
        std::string("\0\0\0\xff\xfe", 5),      // binary junk
        "[[[[",                                // not TOML
    };
    for (const std::string& text : damaged) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(text);
        engine::Log::ClearRecent();
        engine::Prefs prefs(file);
        EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), 0);
        EXPECT_FALSE(fs::exists(file));
        ASSERT_FALSE(prefs.DamagedCopy().empty());
        EXPECT_EQ(Read(prefs.DamagedCopy()), text);  // kept for a person to look at
        const auto lines = engine::Log::Recent();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("prefs.toml"), std::string::npos) << lines.back();
        prefs.SetInt("CurrenLevelKey", 2);
        EXPECT_EQ(engine::Prefs(file).GetInt("CurrenLevelKey"), 2);
    }
}

TEST_F(PrefsTest, ValuesThatAreNotIntegersAreSkippedAndTheRestKept) {
    Write("CurrenLevelKey = 4\nBestScore = \"lots\"\nHuge = 99999999999\nFraction = 1.5\n[table]\nx = 1\n");
    engine::Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey"), 4);
    EXPECT_EQ(prefs.GetInt("BestScore", -1), -1);
    EXPECT_EQ(prefs.GetInt("Huge", -1), -1);
    EXPECT_EQ(prefs.GetInt("Fraction", -1), -1);
    EXPECT_TRUE(prefs.DamagedCopy().empty());
}

TEST_F(PrefsTest, AFailedWriteKeepsTheValueInMemoryAndSaysSo) {
    engine::Prefs prefs(dir / "no-such-dir-as-file" / "prefs.toml");
    // Make the parent a plain file so the write cannot happen.
    std::ofstream(dir / "no-such-dir-as-file") << "x";
    prefs.SetInt("BestScore", 10);
    EXPECT_FALSE(prefs.LastWriteSucceeded());
    EXPECT_EQ(prefs.GetInt("BestScore"), 10);
}

}  // namespace
