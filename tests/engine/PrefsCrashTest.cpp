// SPDX-License-Identifier: MIT
// Saves survive the program being killed at any moment while it writes them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Writes two keys over and over: BestScore = i, then CurrenLevelKey = i.
[[noreturn]] void WriteForever(const fs::path& file) {
    engine::Prefs prefs(file);
    // Catch up with a write the last run may not have finished.
    prefs.SetInt("CurrenLevelKey", prefs.GetInt("BestScore", 0));
    for (int i = prefs.GetInt("BestScore", 0) + 1;; ++i) {
        prefs.SetInt("BestScore", i);
        prefs.SetInt("CurrenLevelKey", i);
    }
}

TEST(PrefsCrash, KilledWritersLeaveTheOldOrTheNewFile) {
    const fs::path dir = fs::temp_directory_path() / ("brickroll-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.toml";
    std::mt19937 random(1234);
    int lastBest = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        engine::Prefs prefs(file);
        ASSERT_TRUE(prefs.DamagedCopy().empty()) << "round " << round << ": the file was damaged";
        const int best = prefs.GetInt("BestScore", 0);
        const int level = prefs.GetInt("CurrenLevelKey", 0);
        // Each write is whole: either both keys carry i, or the second write had not landed.
        EXPECT_TRUE(level == best || level == best - 1) << "best " << best << " level " << level;
        EXPECT_GE(best, lastBest) << "a saved value went back in time";
        lastBest = best;
    }
    EXPECT_GT(lastBest, 0);
    fs::remove_all(dir);
}

}  // namespace
