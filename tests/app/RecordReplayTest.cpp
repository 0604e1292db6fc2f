// SPDX-License-Identifier: MIT
// A run recorded with --record and played again with --input: the same frames, score and
// analytics, for a scripted run (keys, taps, the pointer, the pause screen, leaving the
// window) and for a run the bot played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;

// The statistics without the figures of the machine (frame times, memory).
std::string GameFigures(const std::string& statsJson) {
    std::string kept;
    for (const char* key : {"\"frames\"", "\"seconds\"", "\"levelIndex\"", "\"score\"", "\"deaths\"", "\"levelsWon\"",
                            "\"feverStarts\""}) {
        const std::size_t at = statsJson.find(key);
        if (at == std::string::npos) return "missing " + std::string(key);
        kept += statsJson.substr(at, statsJson.find(',', at) - at) + ";";
    }
    return kept;
}

class RecordReplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("brickroll_replay_" + std::to_string(getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "first");
        fs::create_directories(dir / "again");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program headless in a data folder of its own with the extra arguments.
    ProgramRun Run(const std::string& folder, std::vector<std::string> extra) {
        std::vector<std::string> args{GameProgram(), "--headless", "--ads", "never", "--data-dir",
                                      (dir / folder).string(), "--stats", (dir / (folder + ".json")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    }

    // Records with `extra`, replays the recording alone, and compares what both left.
    void RecordAndReplay(const std::vector<std::string>& extra) {
        std::vector<std::string> first = extra;
        first.insert(first.end(), {"--record", (dir / "run.txt").string()});
        const ProgramRun recorded = Run("first", first);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        const std::string script = ReadFile(dir / "run.txt");
        ASSERT_NE(script.find(" seed "), std::string::npos) << script;

        // No seed, no bot, no limit: everything comes from the recording.
        const ProgramRun replayed = Run("again", {"--input", (dir / "run.txt").string()});
        ASSERT_EQ(replayed.exitCode, 0) << replayed.err;

        const std::string a = ReadFile(dir / "first.json"), b = ReadFile(dir / "again.json");
        EXPECT_EQ(GameFigures(a), GameFigures(b)) << script;
        EXPECT_EQ(GameFigures(a).find("missing"), std::string::npos) << a;
        const std::string analytics = ReadFile(dir / "first" / "analytics.jsonl");
        EXPECT_FALSE(analytics.empty());
        EXPECT_EQ(analytics, ReadFile(dir / "again" / "analytics.jsonl")) << script;
        EXPECT_EQ(ReadFile(dir / "first" / "prefs.toml"), ReadFile(dir / "again" / "prefs.toml"));
        recording = script;
    }

    fs::path dir;
    std::string recording;
};

TEST_F(RecordReplay, AScriptedRunWithKeysTapsThePointerAndThePauseScreenPlaysAgainAlike) {
    // Privacy notice and start by keys, a roll with Space, the pause screen and its settings
    // by keys, a tap, a press of the pointer, and the window left and come back to.
    std::ofstream(dir / "script.txt") << "0.3 key Return\n"
                                         "0.6 key Return\n"
                                         "1.0 keydown Space\n"
                                         "2.2 keyup Space\n"
                                         "2.5 key Escape\n"
                                         "2.8 key Down\n"
                                         "3.0 key Down\n"
                                         "3.2 key Return\n"
                                         "3.4 key Down\n"
                                         "3.6 key Return\n"
                                         "3.8 key Escape\n"
                                         "4.0 tap ResumeButton\n"
                                         "4.3 press 300 900\n"
                                         "5.5 release\n"
                                         "5.8 pause\n"
                                         "6.0 resume\n"
                                         "6.3 button b\n"
                                         "6.5 buttondown a\n"
                                         "8.0 buttonup a\n";
    RecordAndReplay({"--seed", "3", "--input", (dir / "script.txt").string(), "--seconds", "9"});
    // The key that held the ball is written as the key, not once more as the pointer.
    EXPECT_NE(recording.find("keydown Space"), std::string::npos);
    EXPECT_NE(recording.find("tap ResumeButton"), std::string::npos);
    EXPECT_NE(recording.find("press 300 900"), std::string::npos);
    EXPECT_NE(recording.find(" pause"), std::string::npos);
    std::size_t presses = 0;
    for (std::size_t at = recording.find(" press"); at != std::string::npos; at = recording.find(" press", at + 1))
        ++presses;
    EXPECT_EQ(presses, 1u) << recording;
    // Sound was switched off in the settings; the replay switched it off again.
    EXPECT_NE(ReadFile(dir / "again" / "prefs.toml").find("IsSoundOn = 0"), std::string::npos);
}

TEST_F(RecordReplay, ARunTheBotPlayedPlaysAgainAlikeWithoutTheBot) {
    RecordAndReplay({"--seed", "5", "--autoplay", "--levels", "2"});
    EXPECT_NE(recording.find("tap StartButton"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "again.json").find("\"levelsWon\":2"), std::string::npos);
}

TEST_F(RecordReplay, ARecordingWithoutASeedWritesTheOneItUsed) {
    std::ofstream(dir / "script.txt") << "0.3 tap PrivacyOkButton\n0.5 tap StartButton\n0.8 press\n3 release\n";
    RecordAndReplay({"--input", (dir / "script.txt").string(), "--seconds", "4"});
}

TEST_F(RecordReplay, ARecordingThatCannotBeWrittenSaysSoBeforeTheRun) {
    const ProgramRun run = Run("first", {"--frames", "5", "--record", (dir / "no" / "such" / "folder.txt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--record: the folder " + (dir / "no" / "such").string() + " does not exist"),
              std::string::npos)
        << run.err;
}

}  // namespace
