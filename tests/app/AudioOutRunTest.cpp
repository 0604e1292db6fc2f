// SPDX-License-Identifier: MIT
// The program's sound file (--audio-out): scripted headless runs are heard where walls
// burst and at a death, silent where nothing happens, silent with both switches off and
// silent while paused; the music is quieter under the start screen than in play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;
using testing_support::RunProgram;

constexpr int Rate = 44100;
// One frame of the game and one buffer of the mixer: how late an effect may start.
constexpr double Frame = 1.0 / 60.0;
constexpr double Buffer = 512.0 / Rate;
// The game over follows the final death after this long (no second chance: no videos).
constexpr double GameOverDelay = 1.5;

// Start, then hold from 1 s on: the ball rolls through the walls of the first level into
// the black brick that closes its first stretch, and dies there.
const char* const HoldIntoTheFirstBrick = "0.5 tap StartButton\n1.0 press\n";

struct Switches {
    int sound = 1;
    int music = 1;
};

class AudioOutRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brickroll-audio-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The shipped scene with the fever kept off: a clean roll from the start may fill
        // the meter before the first brick, and the fever would smash it
        std::ifstream shipped(BRICKROLL_SOURCE_DIR "/data/scene.toml");
        std::ofstream scene(dir / "scene.toml");
        std::string line;
        while (std::getline(shipped, line))
            scene << (line.rfind("_correctShootReward =", 0) == 0 ? "_correctShootReward = 0.0001" : line) << "\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script for `seconds` and reads the sound file back.
    platform::WavData Run(const std::string& script, Switches switches, double seconds) {
        // The privacy notice was accepted earlier, so the start button is not under it.
        std::ofstream(dir / "data" / "prefs.toml") << "IsSoundOn = " << switches.sound << "\nIsMusicOn = "
                                                    << switches.music << "\nDontShowPPPopup = 1\n";
        std::ofstream(dir / "script.txt") << script;
        const fs::path wav = dir / "run.wav";
        const auto run = RunProgram({GameProgram(), "--headless", "--seed", "3", "--ads", "never", "--seconds",
                                     std::to_string(seconds), "--config", (dir / "scene.toml").string(), "--data-dir", (dir / "data").string(), "--input",
                                     (dir / "script.txt").string(), "--audio-out", wav.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        platform::WavData data;
        std::string error;
        EXPECT_TRUE(platform::ReadWav(wav, data, error)) << error;
        EXPECT_EQ(data.sampleRate, Rate);
        EXPECT_EQ(data.channels, 2);
        // The file is as long as the run, to within one mixing buffer.
        EXPECT_NEAR(static_cast<double>(data.Frames()) / Rate, seconds, Buffer + Frame);
        return data;
    }

    // The moment of the ball's final death, from the game over it leads to in analytics.
    double DeathTime() const {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (line.find("\"status\": \"fail\"") != std::string::npos) {
                const auto at = line.find("\"t\": ");
                return std::stod(line.substr(at + 5)) - GameOverDelay;
            }
        ADD_FAILURE() << "the run has no game over";
        return 0.0;
    }

    fs::path dir;
};

std::size_t Index(const platform::WavData& wav, double seconds) {
    return std::min(wav.samples.size(),
                    static_cast<std::size_t>(std::max(0.0, seconds)* Rate) * static_cast<std::size_t>(wav.channels));
}

// Loudest sample between two moments (0 = true silence).
int Peak(const platform::WavData& wav, double from, double to) {
    int peak = 0;
    for (std::size_t i = Index(wav, from); i < Index(wav, to); ++i) peak = std::max(peak, std::abs(int{wav.samples[i]}));
    return peak;
}

double Rms(const platform::WavData& wav, double from, double to) {
    double sum = 0.0;
    const std::size_t a = Index(wav, from), b = Index(wav, to);
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// The first moment that is not silent.
double FirstSound(const platform::WavData& wav) {
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        if (wav.samples[i] != 0) return static_cast<double>(i / 2) / Rate;
    return -1.0;
}

// A run with the music off: the start button's click within a frame of the tap, then
// silence until the ball reaches the walls, a burst in every tenth of a second while it
// rolls, the warning during the half second against the brick, the explosion louder than
// any burst, silence again until the game over's fanfare.
TEST_F(AudioOutRun, EffectsWhereWallsBurstAndAtTheDeathSilenceWhereNothingHappens) {
    const platform::WavData wav = Run(HoldIntoTheFirstBrick, Switches{1, 0}, 7.0);
    const double death = DeathTime();
    ASSERT_GT(death, 2.5) << "the ball died too soon to hear the walls";

    EXPECT_EQ(Peak(wav, 0.0, 0.5), 0) << "nothing happens before the tap";
    const double click = FirstSound(wav);
    EXPECT_GE(click, 0.5 - Buffer);
    EXPECT_LE(click, 0.5 + Frame + Buffer) << "the click is late";
    EXPECT_EQ(Peak(wav, 0.65, 1.35), 0) << "the ball waits, then rolls up to the first row in silence";

    double burstRms = 0.0;
    int windows = 0;
    for (double t = 1.6; t + 0.1 < death - 0.6; t += 0.1, ++windows) {
        const double rms = Rms(wav, t, t + 0.1);
        EXPECT_GT(rms, 1000.0) << "no wall burst heard in the tenth of a second from " << t;
        burstRms += rms;
    }
    ASSERT_GT(windows, 5);
    burstRms /= windows;

    EXPECT_GT(Rms(wav, death - 0.45, death - 0.05), 1000.0) << "no warning while dying";
    EXPECT_GT(Rms(wav, death, death + 0.25), 2.0 * burstRms) << "the explosion is not louder than the walls";
    EXPECT_EQ(Peak(wav, death + 1.2, death + GameOverDelay - 0.05), 0) << "after the explosion, before game over";
    EXPECT_GT(Rms(wav, death + GameOverDelay, death + GameOverDelay + 0.4), 1000.0) << "no fanfare for the new best";
}

TEST_F(AudioOutRun, NothingWithBothSwitchesOff) {
    const platform::WavData wav = Run(HoldIntoTheFirstBrick, Switches{0, 0}, 6.0);
    EXPECT_EQ(Peak(wav, 0.0, 6.0), 0);
}

// Leaving the window pauses: every sound stands still and nothing new starts (the pause
// screen's own buttons included); the file goes on in silence; on resume the music goes on.
TEST_F(AudioOutRun, NothingWhilePaused) {
    const platform::WavData wav =
        Run("0.5 tap StartButton\n1.0 press\n1.6 pause\n2.6 tap ResumeButton\n", Switches{1, 1}, 3.2);
    EXPECT_GT(Rms(wav, 1.2, 1.6), 1000.0);
    EXPECT_EQ(Peak(wav, 1.6 + Frame + Buffer, 2.6), 0);
    EXPECT_GT(Rms(wav, 2.6 + Frame + Buffer, 3.1), 1000.0);
}

// With effects off the music alone: quieter under the start screen than in play.
TEST_F(AudioOutRun, MusicIsQuieterUnderTheStartScreenThanInPlay) {
    const platform::WavData wav = Run("1.0 tap StartButton\n", Switches{0, 1}, 3.0);
    const double menu = Rms(wav, 0.0, 1.0);
    const double play = Rms(wav, 2.0, 3.0);
    EXPECT_GT(menu, 200.0);
    EXPECT_GT(play, 2.0 * menu);
}

}  // namespace
