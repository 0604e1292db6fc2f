// SPDX-License-Identifier: MIT
// Every sound of the game, synthesized at start-up from the recipes of SoundBank.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/common/IAudio.h"

namespace platform {

// Interleaved stereo samples, 16 bits signed, at SoundBank::SampleRate.
struct Pcm {
    std::vector<std::int16_t> samples;
    // Length in sample frames (one left and one right sample each).
    std::size_t Frames() const { return samples.size() / 2; }
    double Seconds() const;
};

// Synthesizes every effect and loop once; no sound file is read. Every loop ends where its
// first sample follows on. (The music is composed as it plays: Music.h.)
class SoundBank {
public:
    static constexpr int SampleRate = 44100;
    // Number of effects and loops, the last enumerator of each plus one.
    static constexpr int EffectCount = static_cast<int>(game::SoundEffect::RewardGranted) + 1;
    static constexpr int LoopCount = static_cast<int>(game::SoundLoop::FeverEnding) + 1;
    // Synthesizes everything (a few tens of milliseconds).
    SoundBank();

    // An effect; the wall burst at pitch step `step` (clamped to the steps there are).
    const Pcm& Effect(game::SoundEffect effect, int step = 0) const;
    const Pcm& Loop(game::SoundLoop loop) const;

private:
    std::array<Pcm, game::IAudio::WallBurstSteps> _wallBursts;
    std::array<Pcm, EffectCount> _effects;
    std::array<Pcm, LoopCount> _loops;
};

}  // namespace platform
