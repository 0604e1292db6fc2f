// SPDX-License-Identifier: MIT
// The recipes of every sound of the game, synthesized at start-up.
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

namespace platform {

namespace {

using game::SoundEffect;
using game::SoundLoop;

constexpr int Rate = SoundBank::SampleRate;

Pcm ToPcm(const Synth& synth) {
    Pcm pcm;
    pcm.samples.reserve(synth.Samples().size() * 2);
    for (float s : synth.Samples()) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        pcm.samples.push_back(v);
        pcm.samples.push_back(v);
    }
    return pcm;
}

// Notes of the major pentatonic scale from G3 up, one per step: a rolling streak climbs it.
float WallBurstNote(int step) {
    static constexpr int Degrees[] = {0, 2, 4, 7, 9};
    return 55.0f + 12.0f * static_cast<float>(step / 5) + static_cast<float>(Degrees[step % 5]);
}

// A wall bursting: a short crunch of noise and a plucked note of the streak's scale.
Pcm WallBurst(int step) {
    Synth s(Rate, 0.16f, 101u + static_cast<std::uint32_t>(step));
    s.AddNoise(0.0f, 0.08f, 0.55f, 5000.0f, 1200.0f, {0.001f, 0.018f});
    const float hz = Synth::NoteHz(WallBurstNote(step));
    s.AddTone(0.0f, 0.16f, hz, hz, Wave::Sine, 0.5f, {0.002f, 0.05f}, 3);
    s.Normalize(0.42f);
    return ToPcm(s);
}

Pcm MakeEffect(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::WallBurst:
            return WallBurst(0);
        case SoundEffect::ObstacleHit: {
            // A dull thud: a low sine falling in pitch, and the click of the contact.
            Synth s(Rate, 0.22f, 7u);
            s.AddTone(0.0f, 0.22f, 150.0f, 45.0f, Wave::Sine, 1.0f, {0.001f, 0.07f});
            s.AddNoise(0.0f, 0.03f, 0.5f, 900.0f, 400.0f, {0.0005f, 0.008f});
            s.Normalize(0.75f);
            return ToPcm(s);
        }
        case SoundEffect::Explosion: {
            // The ball bursts: a boom falling away under noise that darkens as it fades.
            Synth s(Rate, 1.1f, 13u);
            s.AddNoise(0.0f, 1.1f, 1.0f, 5000.0f, 150.0f, {0.003f, 0.3f});
            s.AddTone(0.0f, 0.8f, 90.0f, 32.0f, Wave::Sine, 1.0f, {0.002f, 0.25f});
            s.AddNoise(0.0f, 0.05f, 0.6f, 9000.0f, 9000.0f, {0.0005f, 0.01f});
            s.Normalize(0.7f);
            return ToPcm(s);
        }
        case SoundEffect::FeverStart: {
            // A rising sweep with a sparkle on top: the ball catches fire.
            Synth s(Rate, 0.8f, 17u);
            s.AddTone(0.0f, 0.7f, 160.0f, 960.0f, Wave::Saw, 0.35f, {0.05f, 0.35f});
            s.AddTone(0.0f, 0.7f, 240.0f, 1440.0f, Wave::Triangle, 0.3f, {0.05f, 0.35f});
            for (int i = 0; i < 5; ++i) {
                const float hz = Synth::NoteHz(79.0f + 3.0f * static_cast<float>(i));
                s.AddTone(0.3f + 0.06f * static_cast<float>(i), 0.3f, hz, hz, Wave::Sine, 0.25f, {0.002f, 0.08f});
            }
            s.AddHiss(0.0f, 0.7f, 0.25f, 4000.0f, {0.3f, 0.15f});
            s.Normalize(0.65f);
            return ToPcm(s);
        }
        case SoundEffect::FinishLineBurst: {
            // The finish line breaks: a long crash and a bright major chord.
            Synth s(Rate, 1.0f, 19u);
            s.AddNoise(0.0f, 1.0f, 0.9f, 8000.0f, 1200.0f, {0.001f, 0.25f});
            for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
                const float hz = Synth::NoteHz(note);
                s.AddTone(0.0f, 1.0f, hz, hz, Wave::Triangle, 0.25f, {0.003f, 0.35f}, 2);
            }
            s.Normalize(0.5f);
            return ToPcm(s);
        }
        case SoundEffect::LevelComplete: {
            // A bell arpeggio up the major chord, ending on the octave held.
            Synth s(Rate, 1.6f, 23u);
            const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
            for (int i = 0; i < 4; ++i) {
                const float hz = Synth::NoteHz(notes[i]);
                const float start = 0.13f * static_cast<float>(i);
                const float decay = i == 3 ? 0.5f : 0.25f;
                s.AddTone(start, 1.6f - start, hz, hz, Wave::Sine, 0.5f, {0.002f, decay}, 2);
                s.AddTone(start, 1.6f - start, hz * 2.76f, hz * 2.76f, Wave::Sine, 0.15f, {0.002f, decay * 0.4f});
            }
            s.Normalize(0.6f);
            return ToPcm(s);
        }
        case SoundEffect::NewBest: {
            // A short fanfare: two quick notes and a long high one over a chord.
            Synth s(Rate, 1.3f, 29u);
            const float lead[] = {79.0f, 79.0f, 84.0f};
            const float starts[] = {0.0f, 0.12f, 0.24f};
            for (int i = 0; i < 3; ++i) {
                const float hz = Synth::NoteHz(lead[i]);
                const float length = i == 2 ? 1.0f : 0.11f;
                s.AddTone(starts[i], length, hz, hz, Wave::Square, 0.2f, {0.004f, i == 2 ? 0.4f : 0.05f});
                s.AddTone(starts[i], length, hz, hz, Wave::Sine, 0.3f, {0.004f, i == 2 ? 0.4f : 0.05f});
            }
            for (float note : {60.0f, 64.0f, 67.0f}) {
                const float hz = Synth::NoteHz(note);
                s.AddTone(0.24f, 1.0f, hz, hz, Wave::Triangle, 0.18f, {0.01f, 0.45f});
            }
            s.Normalize(0.6f);
            return ToPcm(s);
        }
        case SoundEffect::ButtonPress: {
            // A soft blip.
            Synth s(Rate, 0.06f, 31u);
            s.AddTone(0.0f, 0.06f, 1300.0f, 800.0f, Wave::Sine, 1.0f, {0.001f, 0.015f});
            s.Normalize(0.45f);
            return ToPcm(s);
        }
        case SoundEffect::Switch: {
            // Two clicks, low then high, like a switch snapping over.
            Synth s(Rate, 0.09f, 37u);
            s.AddTone(0.0f, 0.04f, 1500.0f, 1500.0f, Wave::Sine, 1.0f, {0.001f, 0.008f});
            s.AddTone(0.045f, 0.04f, 2200.0f, 2200.0f, Wave::Sine, 1.0f, {0.001f, 0.008f});
            s.Normalize(0.4f);
            return ToPcm(s);
        }
        case SoundEffect::CountdownTick: {
            // A wood-block tick.
            Synth s(Rate, 0.08f, 41u);
            s.AddTone(0.0f, 0.08f, 1800.0f, 1700.0f, Wave::Sine, 1.0f, {0.0005f, 0.018f});
            s.AddTone(0.0f, 0.08f, 2650.0f, 2600.0f, Wave::Sine, 0.5f, {0.0005f, 0.01f});
            s.AddNoise(0.0f, 0.01f, 0.3f, 6000.0f, 6000.0f, {0.0005f, 0.003f});
            s.Normalize(0.5f);
            return ToPcm(s);
        }
        case SoundEffect::RewardGranted: {
            // Sparkles climbing two octaves of the major chord.
            Synth s(Rate, 1.1f, 43u);
            const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f, 96.0f};
            for (int i = 0; i < 7; ++i) {
                const float hz = Synth::NoteHz(notes[i]);
                const float start = 0.06f * static_cast<float>(i);
                s.AddTone(start, 1.1f - start, hz, hz, Wave::Sine, 0.35f, {0.002f, 0.2f}, 2);
            }
            s.AddHiss(0.0f, 1.0f, 0.12f, 7000.0f, {0.2f, 0.3f});
            s.Normalize(0.55f);
            return ToPcm(s);
        }
    }
    return {};
}

Pcm MakeLoop(SoundLoop loop) {
    switch (loop) {
        case SoundLoop::DyingWarning: {
            // Four beeps in the half second of grace, each higher than the one before.
            Synth s(Rate, 0.5f, 47u);
            for (int i = 0; i < 4; ++i) {
                const float hz = Synth::NoteHz(81.0f + 2.0f * static_cast<float>(i));
                s.AddTone(0.125f * static_cast<float>(i), 0.09f, hz, hz, Wave::Square, 0.4f, {0.002f, 0.05f});
                s.AddTone(0.125f * static_cast<float>(i), 0.09f, hz, hz, Wave::Sine, 0.5f, {0.002f, 0.05f});
            }
            s.Normalize(0.45f);
            return ToPcm(s);
        }
        case SoundLoop::Fever: {
            // A roaring drone: rushing noise pulsing four times a second over a low fifth.
            // One second long, every part completes whole cycles in it.
            Synth s(Rate, 1.0f, 53u);
            const Envelope whole{0.0f, 0.0f, false};
            s.AddNoise(0.0f, 1.0f, 0.6f, 1800.0f, 1800.0f, whole);
            s.Tremolo(4.0f, 0.7f);
            s.AddTone(0.0f, 1.0f, 110.0f, 110.0f, Wave::Saw, 0.18f, whole);
            s.AddTone(0.0f, 1.0f, 165.0f, 165.0f, Wave::Triangle, 0.2f, whole);
            s.Normalize(0.3f);
            return ToPcm(s);
        }
        case SoundLoop::FeverEnding: {
            // A two-tone alarm, high then low, twice a second.
            Synth s(Rate, 0.5f, 59u);
            const float high = Synth::NoteHz(83.0f);
            const float low = Synth::NoteHz(79.0f);
            s.AddTone(0.0f, 0.2f, high, high, Wave::Triangle, 0.6f, {0.003f, 0.12f}, 2);
            s.AddTone(0.25f, 0.2f, low, low, Wave::Triangle, 0.6f, {0.003f, 0.12f}, 2);
            s.Normalize(0.4f);
            return ToPcm(s);
        }
    }
    return {};
}

}  // namespace

double Pcm::Seconds() const { return static_cast<double>(Frames()) / SoundBank::SampleRate; }

SoundBank::SoundBank() {
    for (int step = 0; step < game::IAudio::WallBurstSteps; ++step) _wallBursts[static_cast<std::size_t>(step)] = WallBurst(step);
    for (int e = 0; e < EffectCount; ++e) {
        const auto effect = static_cast<SoundEffect>(e);
        if (effect != SoundEffect::WallBurst) _effects[static_cast<std::size_t>(e)] = MakeEffect(effect);
    }
    for (int l = 0; l < LoopCount; ++l) _loops[static_cast<std::size_t>(l)] = MakeLoop(static_cast<SoundLoop>(l));
}

const Pcm& SoundBank::Effect(SoundEffect effect, int step) const {
    if (effect == SoundEffect::WallBurst)
        return _wallBursts[static_cast<std::size_t>(std::clamp(step, 0, game::IAudio::WallBurstSteps - 1))];
    return _effects[static_cast<std::size_t>(effect)];
}

const Pcm& SoundBank::Loop(SoundLoop loop) const { return _loops[static_cast<std::size_t>(loop)]; }

}  // namespace platform
