// SPDX-License-Identifier: MIT
// The game killed outright, again and again, while the bot plays and its saves are written
// beside the frames: the saves always read back whole and keep all but at most the last
// level the run said it had won.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/SavedKeys.h"
#include "engine/Prefs.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Kills: enough moments to land in start-up, in play and in the middle of writes; few
// enough that the battery takes seconds.
constexpr int kRounds = 14;

// A run of the game that is killed rather than left to end.
class KilledRun {
public:
    explicit KilledRun(const std::vector<std::string>& args) {
        int err[2];
        if (pipe(err) != 0) return;
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            close(err[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(err[1]);
        _err = err[0];
        fcntl(_err, F_SETFL, O_NONBLOCK);
    }
    ~KilledRun() {
        if (_err >= 0) close(_err);
    }

    // Takes what the run has written on standard error so far.
    void Drain() {
        char buf[4096];
        for (ssize_t n; (n = read(_err, buf, sizeof buf)) > 0;) _text.append(buf, static_cast<std::size_t>(n));
    }
    // Whether the run has a thread of this name (Linux names threads in /proc).
    bool HasThread(const std::string& name) const {
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(_pid) + "/task", ec)) {
            std::ifstream comm(task.path() / "comm");
            std::string line;
            if (std::getline(comm, line) && line == name) return true;
        }
        return false;
    }
    // SIGKILL, then everything it wrote; the exit status (a signal, if it was still running).
    int Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        pollfd fd{_err, POLLIN, 0};
        while (poll(&fd, 1, 1000) > 0) {
            const std::size_t before = _text.size();
            Drain();
            if (_text.size() == before) break;  // the end of the pipe
        }
        return status;
    }
    bool Started() const { return _pid > 0 && _err >= 0; }
    const std::string& Text() const { return _text; }

private:
    pid_t _pid = -1;
    int _err = -1;
    std::string _text;
};

// Levels won by the last progress line of a run's standard error, 0 if none was drawn.
int LevelsReported(const std::string& err) {
    const std::size_t at = err.rfind("levels ");
    return at == std::string::npos ? 0 : std::atoi(err.c_str() + at + 7);
}

TEST(SaveKill, KilledRunsLeaveReadableSavesAtMostOneLevelBehind) {
    const fs::path dir = fs::temp_directory_path() / ("brickroll-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.toml";
    std::mt19937 random(2024);

    int level = 0;     // saved before the round
    int reported = 0;  // levels won over every round, as the runs said
    int writerSeen = 0, livedToPlay = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        KilledRun run({testing_support::GameProgram(), "--headless", "--autoplay", "--levels", "1000", "--seed",
                       std::to_string(round + 1), "--progress", "--data-dir", dir.string()});
        ASSERT_TRUE(run.Started());
        // Every other kill lands in start-up (the session's first save) or the first frames,
        // the rest well into play, however long start-up takes on this machine
        const bool intoPlay = round % 2 == 1;
        if (intoPlay) {
            const auto limit = std::chrono::steady_clock::now() + 60s;
            while (run.Text().find("levels ") == std::string::npos && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(10ms);
                run.Drain();
            }
            ASSERT_NE(run.Text().find("levels "), std::string::npos) << "the run never reached play: " << run.Text();
            // One kill in four waits for a level won, so that the battery kills after wins
            // however slowly this machine plays, some of them just after a level's save
            if (round % 4 == 3) {
                const auto winLimit = std::chrono::steady_clock::now() + 120s;
                while (LevelsReported(run.Text()) < 1 && std::chrono::steady_clock::now() < winLimit) {
                    std::this_thread::sleep_for(10ms);
                    run.Drain();
                }
                ASSERT_GE(LevelsReported(run.Text()), 1) << "the bot won no level in two minutes: " << run.Text();
            }
        }
        const int ms = intoPlay ? std::uniform_int_distribution<int>(0, 2500)(random)
                                : std::uniform_int_distribution<int>(20, 800)(random);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
            run.Drain();
        }
        const bool playing = run.Text().find("levels ") != std::string::npos;
        const bool writer = run.HasThread("prefs-writer");
        const int status = run.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed: " << run.Text();
        if (playing) {
            ++livedToPlay;
            writerSeen += writer ? 1 : 0;
        }

        // The saves read back whole: nothing damaged, nothing moved aside
        const int won = LevelsReported(run.Text());
        reported += won;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::Prefs::Values values;
        std::vector<std::string> damaged;
        std::string problem;
        if (fs::exists(file)) {
            ASSERT_TRUE(engine::Prefs::Parse(text.str(), app::SavedKeys(), values, damaged, problem))
                << problem << "\n" << text.str();
            EXPECT_TRUE(damaged.empty()) << text.str();
        }
        for (const auto& entry : fs::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();

        // Every level the run said it won is in the saves but at most the last one, whose
        // write the kill may have cut short; never further back, nor ahead of what was played
        const int saved = values.count("CurrenLevelKey") ? values.at("CurrenLevelKey") : 0;
        EXPECT_GE(saved, level) << "a saved level went back";
        EXPECT_GE(saved, level + won - 1) << "the run said " << won << " levels were won: " << text.str();
        EXPECT_LE(saved, level + won + 2) << text.str();
        level = saved;
    }
    // The battery killed games in play, that had the thread their saves are written on
    EXPECT_GE(livedToPlay, kRounds / 2);
    EXPECT_EQ(writerSeen, livedToPlay) << "saves were written without their writer thread";
    EXPECT_GE(reported, 2) << "the bot won too few levels for the kills to land between them";
    std::printf("kills: %d, of runs in play %d; levels reported won %d, saved level %d\n", kRounds, livedToPlay,
                reported, level);
    fs::remove_all(dir);
}

}  // namespace
