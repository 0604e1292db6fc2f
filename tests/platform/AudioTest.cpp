// SPDX-License-Identifier: MIT
// The synthesized sounds, the WAV files and the mixer writing a file at the game's clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
using game::SoundEffect;
using game::SoundLoop;
using platform::Pcm;
using platform::SoundBank;

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("brickroll-audio-" + std::to_string(getpid()) + "-" + name);
}

// Power of one frequency in the left channel of a sound (Goertzel).
double PowerAt(const Pcm& pcm, double hz, std::size_t frames) {
    const double w = 2.0 * std::numbers::pi * hz / SoundBank::SampleRate;
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < std::min(frames, pcm.Frames()); ++i) {
        const double s = pcm.samples[2 * i] / 32768.0 + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
}

const SoundBank& Bank() {
    static const SoundBank bank;
    return bank;
}

// Each wall burst rings loudest at its own note, and the notes climb step by step.
TEST(SoundBank, WallBurstsRingAtNotesThatClimbWithTheStep) {
    // The notes of the major pentatonic scale from G3, one a step.
    std::vector<double> notes;
    for (int step = 0; step < game::IAudio::WallBurstSteps; ++step) {
        const int degrees[] = {0, 2, 4, 7, 9};
        notes.push_back(platform::Synth::NoteHz(static_cast<float>(55 + 12 * (step / 5) + degrees[step % 5])));
    }
    for (int step = 0; step < game::IAudio::WallBurstSteps; ++step) {
        const Pcm& burst = Bank().Effect(SoundEffect::WallBurst, step);
        int loudest = 0;
        for (int k = 1; k < game::IAudio::WallBurstSteps; ++k)
            if (PowerAt(burst, notes[k], burst.Frames()) > PowerAt(burst, notes[loudest], burst.Frames())) loudest = k;
        EXPECT_EQ(loudest, step);
    }
    // Beyond the top step the burst stays at the top.
    EXPECT_EQ(&Bank().Effect(SoundEffect::WallBurst, 99),
              &Bank().Effect(SoundEffect::WallBurst, game::IAudio::WallBurstSteps - 1));
}

// Every sound is there, audible and within full scale; loops join end to start with no
// bigger step than any inside them.
TEST(SoundBank, EverySoundIsAudibleAndEveryLoopJoinsWithoutAClick) {
    for (int e = 0; e < SoundBank::EffectCount; ++e) {
        const Pcm& pcm = Bank().Effect(static_cast<SoundEffect>(e));
        int peak = 0;
        for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(int{s}));
        EXPECT_GT(pcm.Seconds(), 0.03) << "effect " << e;
        EXPECT_GT(peak, 8000) << "effect " << e;
        EXPECT_LT(peak, 32767) << "effect " << e << " clips";
    }
    std::vector<const Pcm*> loops;
    for (int l = 0; l < SoundBank::LoopCount; ++l) loops.push_back(&Bank().Loop(static_cast<SoundLoop>(l)));
    for (const Pcm* pcm : loops) {
        ASSERT_GT(pcm->Frames(), 1000u);
        int largestStep = 0;
        for (std::size_t i = 2; i < pcm->samples.size(); i += 2)
            largestStep = std::max(largestStep, std::abs(pcm->samples[i] - pcm->samples[i - 2]));
        const int join = std::abs(pcm->samples.front() - pcm->samples[pcm->samples.size() - 2]);
        EXPECT_LE(join, largestStep) << "a loop of " << pcm->Seconds() << " s clicks where it starts again";
    }
}

TEST(WavFile, WrittenBlockByBlockAndReadBack) {
    const fs::path path = TempFile("roundtrip.wav");
    platform::WavWriter writer;
    ASSERT_TRUE(writer.Open(path, 22050, 2));
    const std::vector<std::int16_t> a = {1, -2, 3, -4}, b = {32767, -32768};
    writer.Write(a.data(), a.size());
    writer.Write(b.data(), b.size());
    ASSERT_TRUE(writer.Close());
    platform::WavData data;
    std::string error;
    ASSERT_TRUE(platform::ReadWav(path, data, error)) << error;
    EXPECT_EQ(data.sampleRate, 22050);
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.samples, (std::vector<std::int16_t>{1, -2, 3, -4, 32767, -32768}));
    EXPECT_EQ(fs::file_size(path), 44u + 12u);

    std::ofstream(path, std::ios::binary) << "not a sound";
    EXPECT_FALSE(platform::ReadWav(path, data, error));
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
    fs::remove(path);
    EXPECT_FALSE(writer.Open(TempFile("missing-folder") / "x.wav", 44100, 2));
    EXPECT_NE(writer.Error().find("missing-folder does not exist"), std::string::npos) << writer.Error();
}

// The mixer writes the file at the clock it is given: an effect asked for at a moment
// starts within one buffer of it, a paused mixer writes silence, and the same calls give
// the same file.
class MixerToFile : public ::testing::Test {
protected:
    platform::WavData Record(const std::string& name, bool pauseMidway) {
        const fs::path path = TempFile(name);
        platform::MixerAudio audio;
        EXPECT_TRUE(audio.OpenFile(path)) << audio.Error();
        audio.AdvanceTo(0.25);
        audio.PlayEffect(SoundEffect::ButtonPress, 0);
        audio.PlayLoop(SoundLoop::Fever);
        audio.PlayLoop(SoundLoop::Fever);  // already playing: goes on as it was
        audio.AdvanceTo(0.5);
        if (pauseMidway) audio.SetPaused(true);
        audio.PlayEffect(SoundEffect::Explosion, 0);
        audio.AdvanceTo(1.0);
        audio.SetPaused(false);
        audio.StopLoop(SoundLoop::Fever);
        audio.AdvanceTo(1.2);
        audio.Close();
        platform::WavData data;
        std::string error;
        EXPECT_TRUE(platform::ReadWav(path, data, error)) << error;
        fs::remove(path);
        return data;
    }
    static int Peak(const platform::WavData& wav, double from, double to) {
        int peak = 0;
        const auto a = static_cast<std::size_t>(from * SoundBank::SampleRate) * 2;
        const auto b = std::min(wav.samples.size(), static_cast<std::size_t>(to * SoundBank::SampleRate) * 2);
        for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(int{wav.samples[i]}));
        return peak;
    }
};

TEST_F(MixerToFile, EffectsStartWithinABufferAndPausedMeansSilent) {
    constexpr double Buffer = static_cast<double>(platform::MixerAudio::BufferFrames) / SoundBank::SampleRate;
    EXPECT_LE(Buffer, 0.030) << "latency over 30 ms";
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    const std::string before = driverBefore ? driverBefore : "(unset)";
    const platform::WavData wav = Record("clock.wav", true);
    // Programs started later (the window tests start the game) never inherit the file's driver.
    const char* driverAfter = std::getenv("SDL_AUDIODRIVER");
    EXPECT_EQ(driverAfter ? driverAfter : "(unset)", before);
    EXPECT_NEAR(static_cast<double>(wav.Frames()) / SoundBank::SampleRate, 1.2, Buffer);
    // The music starts silent: nothing before the first effect.
    EXPECT_EQ(Peak(wav, 0.0, 0.25 - Buffer), 0);
    EXPECT_GT(Peak(wav, 0.25, 0.25 + Buffer + 0.01), 3000);
    // Paused at 0.5 (within a buffer): the loop stands still and the explosion never starts.
    EXPECT_EQ(Peak(wav, 0.5 + Buffer, 1.0 - Buffer), 0);
    // Resumed and the loop stopped: silence again.
    EXPECT_EQ(Peak(wav, 1.0 + Buffer, 1.2), 0);
}

// The screens over a paused game still click; the game's own sounds wait.
TEST_F(MixerToFile, AClickIsHeardWhilePausedAndNothingElse) {
    const fs::path path = TempFile("paused-click.wav");
    platform::MixerAudio audio;
    ASSERT_TRUE(audio.OpenFile(path)) << audio.Error();
    audio.AdvanceTo(0.2);
    audio.SetPaused(true);
    audio.PlayEffect(SoundEffect::Explosion, 0);
    audio.PlayEffect(SoundEffect::ButtonPress, 0);
    audio.AdvanceTo(0.6);
    audio.PlayEffect(SoundEffect::Switch, 0);
    audio.AdvanceTo(1.5);
    audio.Close();
    platform::WavData wav;
    std::string error;
    ASSERT_TRUE(platform::ReadWav(path, wav, error)) << error;
    fs::remove(path);
    EXPECT_GT(Peak(wav, 0.2, 0.35), 3000) << "the button";
    EXPECT_EQ(Peak(wav, 0.45, 0.6), 0) << "no explosion under the pause";
    EXPECT_GT(Peak(wav, 0.6, 0.8), 3000) << "the switch";
    EXPECT_EQ(Peak(wav, 1.0, 1.5), 0);
}

TEST_F(MixerToFile, TheSameCallsGiveTheSameFile) {
    const platform::WavData first = Record("first.wav", false);
    const platform::WavData second = Record("second.wav", false);
    EXPECT_GT(Peak(first, 0.5 + 0.03, 1.0), 10000) << "the explosion";
    EXPECT_EQ(first.samples, second.samples);
}

}  // namespace
