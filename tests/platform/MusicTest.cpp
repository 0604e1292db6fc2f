// SPDX-License-Identifier: MIT
// The music composed as it plays: reproducible by seed, never the same bar twice in a
// session's stretch, a mood per level band, levels and pauses that behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/Music.h"

namespace {

using platform::Music;

std::vector<std::int16_t> Play(Music& music, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Music::SampleRate) * 2);
    // In mixer-sized buffers, as the mixer asks for it.
    constexpr std::size_t Buffer = 512;
    for (std::size_t frame = 0; frame < samples.size() / 2; frame += Buffer)
        music.Render(samples.data() + 2 * frame, std::min(Buffer, samples.size() / 2 - frame));
    return samples;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(Music, TheSameSeedPlaysTheSameMusicAndAnotherSeedOther) {
    Music a(7), b(7), c(8);
    for (Music* m : {&a, &b, &c}) m->SetLevels(1.0f, 0.0f);
    const auto first = Play(a, 20.0), second = Play(b, 20.0), other = Play(c, 20.0);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_GT(Rms(first), 0.02) << "audible";
}

// Three and a half minutes of one mood, fever coming and going: no bar sounds exactly like
// another, and nothing clips.
TEST(Music, NoBarRepeatsInASessionsStretch) {
    Music music(26);
    music.SetLevels(1.0f, 0.0f);
    std::vector<std::int16_t> samples;
    for (int minute = 0; minute < 7; ++minute) {
        music.SetLevels(1.0f, minute % 3 == 2 ? 1.0f : 0.0f);
        const auto part = Play(music, 30.0);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    const std::size_t bar = 2 * std::size_t{music.BarFrames()};
    ASSERT_GT(bar, 0u);
    const std::size_t bars = samples.size() / bar;
    ASSERT_GE(bars, 100u);
    for (std::size_t i = 0; i < bars; ++i)
        for (std::size_t j = i + 1; j < bars; ++j)
            ASSERT_FALSE(std::equal(samples.begin() + static_cast<std::ptrdiff_t>(i * bar),
                                    samples.begin() + static_cast<std::ptrdiff_t>((i + 1) * bar),
                                    samples.begin() + static_cast<std::ptrdiff_t>(j * bar)))
                << "bar " << j << " repeats bar " << i;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GT(*low, -32767);
    EXPECT_LT(*high, 32767);
}

// Each level band has its tempo and key; a new band starts on the next phrase, never in
// the middle of one.
TEST(Music, ALevelBandChangesTheMoodOnTheNextPhrase) {
    EXPECT_EQ(Music::MoodOfLevel(0), 0);
    EXPECT_EQ(Music::MoodOfLevel(9), 0);
    EXPECT_EQ(Music::MoodOfLevel(10), 1);
    EXPECT_EQ(Music::MoodOfLevel(45), 2);
    EXPECT_EQ(Music::MoodOfLevel(99), 3);
    EXPECT_EQ(Music::MoodOfLevel(100), 4);
    EXPECT_EQ(Music::MoodOfLevel(99999), 4);

    Music music(3);
    music.SetLevels(1.0f, 0.0f);
    Play(music, 0.1);
    const int calm = music.BeatsPerMinute();
    const double bar = 4.0 * 60.0 / calm;
    music.SetMood(Music::MoodOfLevel(45));
    Play(music, bar * (Music::PhraseBars - 0.5));
    EXPECT_EQ(music.BeatsPerMinute(), calm) << "the phrase plays out";
    Play(music, bar);
    EXPECT_GT(music.BeatsPerMinute(), calm) << "the later band is quicker";

    // The same seed in another band is other music.
    Music early(3), late(3);
    early.SetLevels(1.0f, 0.0f);
    late.SetLevels(1.0f, 0.0f);
    late.SetMood(4);
    EXPECT_NE(Play(early, 8.0), Play(late, 8.0));
}

// Silent at level zero; the lift adds to the play layer in step with it; a pause writes
// silence and the music goes on afterwards exactly where it stood.
TEST(Music, LevelsLiftAndPause) {
    Music silent(5);
    const auto nothing = Play(silent, 3.0);
    EXPECT_TRUE(std::all_of(nothing.begin(), nothing.end(), [](std::int16_t s) { return s == 0; }));

    Music plain(5), lifted(5);
    plain.SetLevels(1.0f, 0.0f);
    lifted.SetLevels(1.0f, 1.0f);
    const auto without = Play(plain, 8.0), with = Play(lifted, 8.0);
    // The lift is drawn from no choice of its own: the difference is the lift alone.
    std::vector<std::int16_t> lift(with.size());
    for (std::size_t i = 0; i < lift.size(); ++i) lift[i] = static_cast<std::int16_t>(with[i] - without[i]);
    EXPECT_GT(Rms(lift), Rms(without) * 0.3);

    Music straight(9), paused(9);
    straight.SetLevels(1.0f, 0.0f);
    paused.SetLevels(1.0f, 0.0f);
    const auto whole = Play(straight, 6.0);
    auto before = Play(paused, 2.5);
    paused.SetPaused(true);
    const auto gap = Play(paused, 1.0);
    EXPECT_TRUE(std::all_of(gap.begin(), gap.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(paused.FramesPlayed(), static_cast<std::uint64_t>(2.5 * Music::SampleRate));
    paused.SetPaused(false);
    const auto after = Play(paused, 3.5);
    before.insert(before.end(), after.begin(), after.end());
    EXPECT_EQ(before, whole);
}

}  // namespace
