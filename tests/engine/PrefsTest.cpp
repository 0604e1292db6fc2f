// SPDX-License-Identifier: MIT
// The preferences store: defaults, persistence across reopen, damaged and hostile files.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
              ("brickroll-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.toml";
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) { WriteAt(file, text); }
    void WriteAt(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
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

// A key of `depth` dotted parts: a.a.a...
std::string DottedKey(int depth) {
    std::string key = "a";
    for (int i = 1; i < depth; ++i) key += ".a";
    return key;
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
    const std::string damaged[] = {
        "CurrenLevelKey = ",                   // cut short mid-write by an old version
        std::string("\0\0\0\xff\xfe", 5),      // binary junk
        "[[[[",                                // not TOML
        DottedKey(40000) + " = 1\n",           // 80 kB nested too deep for the parser's stack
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

TEST_F(PrefsTest, ValuesThatAreNotIntegersAreKeptAsideAndTheRestKept) {
    const std::string text = "CurrenLevelKey = 4\nBestScore = \"lots\"\nHuge = 99999999999\nFraction = 1.5\n[table]\nx = 1\n";
    Write(text);
    engine::Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey"), 4);
    EXPECT_EQ(prefs.GetInt("BestScore", -1), -1);
    EXPECT_EQ(prefs.GetInt("Huge", -1), -1);
    EXPECT_EQ(prefs.GetInt("Fraction", -1), -1);
    ASSERT_FALSE(prefs.DamagedCopy().empty());
    EXPECT_EQ(Read(prefs.DamagedCopy()), text);
    for (const char* key : {"'BestScore'", "'Huge'", "'Fraction'", "'table'"})
        EXPECT_NE(prefs.Damage().find(key), std::string::npos) << prefs.Damage();
    // The file now holds what was good, and reads back without damage.
    engine::Prefs again(file);
    EXPECT_EQ(again.GetInt("CurrenLevelKey"), 4);
    EXPECT_TRUE(again.Damage().empty()) << again.Damage();
    EXPECT_TRUE(again.DamagedCopy().empty());
}

// Known keys get their ranges: a value outside is damage, kept aside, and that key alone
// starts from its default.
TEST_F(PrefsTest, AValueOutsideItsKeysRangeStartsThatKeyFromItsDefaultOnly) {
    const std::vector<engine::PrefsKey> keys = {
        {"Level", 0, 0, 99999},
        {"Switch", 1, 0, 1},
        {"Session", 1, 1, INT_MAX},
    };
    struct Case {
        std::string line;
        const char* key;
        int expected;
        bool damaged;
    };
    const Case cases[] = {
        {"Level = -1", "Level", 0, true},
        {"Level = -2147483648", "Level", 0, true},
        {"Level = 2147483647", "Level", 0, true},
        {"Level = 100000", "Level", 0, true},
        {"Level = 99999", "Level", 99999, false},
        {"Level = 0", "Level", 0, false},
        {"Level = \"7\"", "Level", 0, true},
        {"Level = 3.5", "Level", 0, true},
        {"Level = 99999999999", "Level", 0, true},
        {"Level = true", "Level", 0, true},
        {"Switch = 2", "Switch", 1, true},
        {"Switch = -1", "Switch", 1, true},
        {"Switch = 0", "Switch", 0, false},
        {"Session = 0", "Session", 1, true},
        {"Session = 2147483647", "Session", INT_MAX, false},
        {"Other = -2147483648", "Other", INT_MIN, false},  // no range given: any 32-bit value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string text = "BestScore = 1234\n" + c.line + "\nShouldSkip = 1\n";
        Write(text);
        engine::Prefs prefs(file, keys);
        EXPECT_EQ(prefs.GetInt(c.key), c.expected);
        EXPECT_EQ(prefs.GetInt("BestScore"), 1234);
        EXPECT_EQ(prefs.GetInt("ShouldSkip"), 1);
        EXPECT_EQ(prefs.DamagedCopy().empty(), !c.damaged);
        if (!c.damaged) continue;
        EXPECT_EQ(Read(prefs.DamagedCopy()), text);
        EXPECT_NE(prefs.Damage().find(std::string("'") + c.key + "'"), std::string::npos) << prefs.Damage();
        engine::Prefs again(file, keys);
        EXPECT_TRUE(again.Damage().empty()) << again.Damage();
        EXPECT_EQ(again.GetInt("BestScore"), 1234);
        EXPECT_EQ(again.GetInt(c.key), c.expected);
    }
}

TEST_F(PrefsTest, AValueSetOutsideItsRangeIsBroughtIntoIt) {
    engine::Prefs prefs(file, {{"Switch", 1, 0, 1}});
    EXPECT_EQ(prefs.GetInt("Switch"), 1);  // the key's own default
    prefs.SetInt("Switch", 7);
    EXPECT_EQ(prefs.GetInt("Switch"), 1);
    prefs.SetInt("Switch", -7);
    EXPECT_EQ(engine::Prefs(file, {{"Switch", 1, 0, 1}}).GetInt("Switch"), 0);
}

// Keys with any characters are written so that they read back as themselves.
TEST_F(PrefsTest, AnyKeyReadsBackAsItself) {
    const std::string keys[] = {"line\nbreak", "tab\there", "quote\"and\\slash", "", "caf\xc3\xa9", "bell\x07", "a = 1"};
    {
        engine::Prefs prefs(file);
        int i = 0;
        for (const std::string& k : keys) prefs.SetInt(k, ++i);
    }
    engine::Prefs again(file);
    EXPECT_TRUE(again.DamagedCopy().empty()) << again.Damage();
    int i = 0;
    for (const std::string& k : keys) EXPECT_EQ(again.GetInt(k, -1), ++i) << k;
}

TEST_F(PrefsTest, TheTemporaryFileNeverFollowsALinkPlantedUnderItsName) {
    const fs::path outside = dir / "outside.txt";
    WriteAt(outside, "precious");
    fs::create_symlink(outside, dir / "prefs.toml.tmp");
    engine::Prefs prefs(file);
    prefs.SetInt("BestScore", 5);
    EXPECT_TRUE(prefs.LastWriteSucceeded());
    EXPECT_EQ(Read(outside), "precious");
    EXPECT_EQ(engine::Prefs(file).GetInt("BestScore"), 5);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.toml.tmp")));
}

TEST_F(PrefsTest, TheNewestDamagedCopiesAreKeptAndTheOldestRemoved) {
    const int rounds = engine::Prefs::kDamagedCopiesKept + 5;
    fs::path last;
    for (int i = 0; i < rounds; ++i) {
        Write("[[ damage " + std::to_string(i));
        engine::Prefs prefs(file);
        ASSERT_FALSE(prefs.DamagedCopy().empty());
        EXPECT_NE(prefs.DamagedCopy(), last);
        last = prefs.DamagedCopy();
        EXPECT_EQ(Read(last), "[[ damage " + std::to_string(i));
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(dir)) kept.push_back(Read(entry.path()));
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected;
    for (int i = rounds - engine::Prefs::kDamagedCopiesKept; i < rounds; ++i)
        expected.push_back("[[ damage " + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

// Things that are not files at the file's place are moved aside at once, never waited on.
TEST_F(PrefsTest, APipeOrADeviceInPlaceOfTheFileIsMovedAsideWithoutWaiting) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    {
        engine::Prefs prefs(file);
        EXPECT_FALSE(prefs.DamagedCopy().empty());
        EXPECT_EQ(prefs.GetInt("BestScore", 3), 3);
    }
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    engine::Prefs prefs(file);
    EXPECT_FALSE(prefs.DamagedCopy().empty());
    prefs.SetInt("BestScore", 9);
    EXPECT_EQ(engine::Prefs(file).GetInt("BestScore"), 9);
}

// A file the system will not let us read may hold the whole progress behind a permission
// or a failing disk: it is not damage. Play starts from defaults, the log says once what
// failed, and the file is neither moved nor written over while the store lives. A looped
// link and a read that fails under the open file bite as root too; a file without
// permissions only for other users.
TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsWritten) {
    enum class Kind { LoopedLink, FailingRead, NoPermissions };
    struct Case {
        Kind kind;
        std::string reason;  // the system's words, in the message
    };
    const Case cases[] = {
        {Kind::LoopedLink, std::strerror(ELOOP)},
        {Kind::FailingRead, std::strerror(EIO)},
        {Kind::NoPermissions, std::strerror(EACCES)},
    };
    const std::string progress = "CurrenLevelKey = 5\nBestScore = 1234\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(dir);
        fs::create_directories(dir);
        switch (c.kind) {
        case Kind::LoopedLink:
            fs::create_symlink(file.filename(), file);
            break;
        case Kind::FailingRead:
            // Reading a process's memory at address 0 fails with an input/output error.
            fs::create_symlink("/proc/self/mem", file);
            break;
        case Kind::NoPermissions:
            if (::geteuid() == 0) continue;  // permissions do not hold back root
            Write(progress);
            fs::permissions(file, fs::perms::none);
            break;
        }
        const auto before = fs::symlink_status(file);
        engine::Log::ClearRecent();
        {
            engine::Prefs prefs(file);
            prefs.WriteInBackground();
            EXPECT_TRUE(prefs.Damage().empty()) << prefs.Damage();
            EXPECT_TRUE(prefs.DamagedCopy().empty());
            EXPECT_NE(prefs.ReadFailure().find(c.reason), std::string::npos) << prefs.ReadFailure();
            EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), 0);
            prefs.SetInt("CurrenLevelKey", 8);  // kept for the run, never written
            EXPECT_EQ(prefs.GetInt("CurrenLevelKey"), 8);
            prefs.Flush();
            const auto lines = engine::Log::Recent();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        }
        // Nothing beside it, and the file itself as it was.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"prefs.toml"});
        const auto after = fs::symlink_status(file);
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        if (c.kind == Kind::NoPermissions) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(Read(file), progress);
        }
    }
}

TEST_F(PrefsTest, AFailedWriteKeepsTheValueInMemoryAndSaysSoOnce) {
    engine::Prefs prefs(dir / "no-such-dir-as-file" / "prefs.toml");
    // Make the parent a plain file so the write cannot happen.
    std::ofstream(dir / "no-such-dir-as-file") << "x";
    std::vector<std::string> told;
    prefs.SetWriteFailedHandler([&](const std::string& reason) { told.push_back(reason); });
    prefs.SetInt("BestScore", 10);
    prefs.SetInt("BestScore", 11);
    EXPECT_FALSE(prefs.LastWriteSucceeded());
    EXPECT_EQ(prefs.GetInt("BestScore"), 11);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].empty());
}

// Written beside the game: the frame that changes a value never waits for the disk, and
// nothing is lost, whether the store is flushed or just closed.
TEST_F(PrefsTest, BackgroundWritesEndInTheFileWithEveryLastValue) {
    for (const bool flush : {true, false}) {
        fs::remove(file);
        {
            engine::Prefs prefs(file);
            prefs.WriteInBackground();
            int written = 0;
            prefs.SetWrittenHandler([&] { ++written; });
            for (int i = 1; i <= 200; ++i) {
                prefs.SetInt("BestScore", i);
                prefs.SetInt("CurrenLevelKey", 1000 + i);
            }
            EXPECT_EQ(prefs.SaveCount(), 400);
            if (flush) {
                prefs.Flush();
                // Changes that came during a write are written together: fewer writes, the last one whole.
                EXPECT_GE(written, 1);
                EXPECT_LE(written, 400);
                EXPECT_TRUE(prefs.LastWriteSucceeded());
            }
        }
        engine::Prefs again(file);
        EXPECT_EQ(again.GetInt("BestScore"), 200) << (flush ? "flushed" : "closed");
        EXPECT_EQ(again.GetInt("CurrenLevelKey"), 1200) << (flush ? "flushed" : "closed");
        EXPECT_FALSE(fs::exists(dir / "prefs.toml.tmp"));
    }
}

TEST_F(PrefsTest, ABackgroundWriteThatFailsIsToldOnceOnTheCallersThread) {
    engine::Prefs prefs(dir / "no-such-dir-as-file" / "prefs.toml");
    std::ofstream(dir / "no-such-dir-as-file") << "x";
    prefs.WriteInBackground();
    std::vector<std::thread::id> told;
    prefs.SetWriteFailedHandler([&](const std::string&) { told.push_back(std::this_thread::get_id()); });
    prefs.SetInt("BestScore", 10);
    prefs.SetInt("BestScore", 11);
    // Nothing is told between frames behind the caller's back.
    EXPECT_TRUE(told.empty());
    prefs.Flush();
    EXPECT_FALSE(prefs.LastWriteSucceeded());
    EXPECT_EQ(prefs.GetInt("BestScore"), 11);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::this_thread::get_id());
}

}  // namespace
