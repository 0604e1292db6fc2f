// SPDX-License-Identifier: MIT
// A mono track that sounds are synthesized into: tones, noise, envelopes and filters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Wave shapes of a tone.
enum class Wave { Sine, Triangle, Square, Saw };

// How a tone or a noise burst is shaped in time: a linear rise over `attack` seconds,
// then an exponential fall with time constant `decay` (0: holds full level), and a
// short linear fade at the very end so that nothing clicks. A part of a loop that lasts
// the whole loop keeps its level to the end instead, so that the loop joins seamlessly.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    bool fadeOut = true;
};

// A mono track of float samples at a fixed rate, built by adding sounds into it. Every
// recipe of the game's sounds is a list of these additions; the noise comes from the
// track's own generator with a fixed seed, so the same recipe always gives the same
// samples.
class Synth {
public:
    // A silent track of that length.
    Synth(int sampleRate, float seconds, std::uint32_t noiseSeed = 1);

    int SampleRate() const { return _sampleRate; }
    float Seconds() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }
    const std::vector<float>& Samples() const { return _samples; }

    // Adds a tone from `start` for `length` seconds whose frequency glides exponentially
    // from `fromHz` to `toHz`, at peak amplitude `amplitude`. Harmonic partials (`partials`
    // > 1) add the 2nd, 3rd, ... harmonic at half the level of the one before, which
    // makes a sine brighter without a filter.
    void AddTone(float start, float length, float fromHz, float toHz, Wave wave, float amplitude, Envelope envelope,
                 int partials = 1);
    // Adds white noise through a one-pole low-pass filter whose cutoff glides from
    // `fromCutoffHz` to `toCutoffHz`.
    void AddNoise(float start, float length, float amplitude, float fromCutoffHz, float toCutoffHz,
                  Envelope envelope);
    // Adds bright noise (white noise less its low-passed part), for hi-hats and sparkle.
    void AddHiss(float start, float length, float amplitude, float cutoffHz, Envelope envelope);
    // Multiplies the track by 1 - depth * (1 - cos(2 pi rate t)) / 2: a tremolo whose
    // cycles should fit the track exactly where the track is a loop.
    void Tremolo(float rateHz, float depth);
    // Softly limits every sample into (-1, 1) and scales the loudest to `peak`.
    void Normalize(float peak);

    // Frequency of a note, 69 = A4 = 440 Hz, 12 steps an octave.
    static float NoteHz(float midiNote);

private:
    // The gains of an envelope over a sound `length` seconds long, sample after sample.
    class EnvelopeRun {
    public:
        EnvelopeRun(const Envelope& envelope, float length, int sampleRate);
        float Next();

    private:
        float _dt;
        float _attack;
        float _length;
        float _fall;
        bool _fadeOut;
        float _falling = 1.0f;
        std::size_t _index = 0;
    };

    float NextNoise();

    int _sampleRate;
    std::vector<float> _samples;
    std::uint32_t _noiseState;
};

}  // namespace platform
