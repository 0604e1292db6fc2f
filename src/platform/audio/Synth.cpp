// SPDX-License-Identifier: MIT
// A mono track that sounds are synthesized into: tones, noise, envelopes and filters.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// Length of the fade at the end of every sound, seconds.
constexpr float EndFade = 0.004f;

// One cycle of a sine in a table, read with linear interpolation: as exact as 16-bit
// samples need, and far cheaper than std::sin for the millions of samples at start-up.
constexpr int SineTableSize = 4096;

const std::array<float, SineTableSize + 1>& SineTable() {
    static const std::array<float, SineTableSize + 1> table = [] {
        std::array<float, SineTableSize + 1> t{};
        for (int i = 0; i <= SineTableSize; ++i)
            t[static_cast<std::size_t>(i)] = std::sin(TwoPi * static_cast<float>(i) / SineTableSize);
        return t;
    }();
    return table;
}

float Sine(float p) {
    const float x = p * SineTableSize;
    const auto i = static_cast<std::size_t>(x);
    const float f = x - static_cast<float>(i);
    const auto& t = SineTable();
    return t[i] + f * (t[i + 1] - t[i]);
}

// One cycle of a wave at phase p in [0, 1).
float Shape(Wave wave, float p) {
    switch (wave) {
        case Wave::Sine:
            return Sine(p);
        case Wave::Triangle:
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

// Coefficient of a one-pole low-pass filter for a cutoff frequency.
float PoleCoefficient(float cutoffHz, int sampleRate) {
    return 1.0f - std::exp(-TwoPi * std::max(cutoffHz, 1.0f) / static_cast<float>(sampleRate));
}

// The low-pass filter takes power away; lower cutoffs are lifted back towards full level.
float Lift(float cutoffHz, int sampleRate) {
    return std::clamp(std::sqrt(static_cast<float>(sampleRate) / (4.0f * std::max(cutoffHz, 1.0f))), 1.0f, 4.0f);
}

}  // namespace

Synth::Synth(int sampleRate, float seconds, std::uint32_t noiseSeed)
    : _sampleRate(sampleRate),
      _samples(static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate))), 0.0f),
      _noiseState(noiseSeed == 0 ? 1u : noiseSeed) {}

float Synth::NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float Synth::NextNoise() {
    // xorshift32: cheap, and the same sequence on every machine.
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    return static_cast<float>(_noiseState) / 2147483648.0f - 1.0f;
}

Synth::EnvelopeRun::EnvelopeRun(const Envelope& envelope, float length, int sampleRate)
    : _dt(1.0f / static_cast<float>(sampleRate)),
      _attack(envelope.attack),
      _length(length),
      _fall(envelope.decay > 0.0f ? std::exp(-_dt / envelope.decay) : 1.0f),
      _fadeOut(envelope.fadeOut) {}

float Synth::EnvelopeRun::Next() {
    // The fall is a running product, one multiplication a sample instead of an exp.
    const float t = static_cast<float>(_index++) * _dt;
    float g = _attack > 0.0f && t < _attack ? t / _attack : 1.0f;
    if (t > _attack) {
        g *= _falling;
        _falling *= _fall;
    }
    const float left = _length - t;
    if (_fadeOut && left < EndFade) g *= std::max(left, 0.0f) / EndFade;
    return g;
}

void Synth::AddTone(float start, float length, float fromHz, float toHz, Wave wave, float amplitude,
                    Envelope envelope, int partials) {
    const auto first = static_cast<std::size_t>(std::max(0L, std::lround(start * static_cast<float>(_sampleRate))));
    const auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(_sampleRate)));
    const float dt = 1.0f / static_cast<float>(_sampleRate);
    const float ratio = toHz / fromHz;
    const bool glide = ratio != 1.0f && length > 0.0f;
    float hz = fromHz;
    double phase = 0.0;
    EnvelopeRun gain(envelope, length, _sampleRate);
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // A glide moves slowly against the rate; its pitch is worked out every 32 samples.
        if (glide && i % 32 == 0) hz = fromHz * std::pow(ratio, t / length);
        phase += static_cast<double>(hz * dt);
        phase -= std::floor(phase);
        float value = 0.0f;
        float level = 1.0f;
        for (int k = 1; k <= std::max(partials, 1); ++k) {
            double p = phase * k;
            value += level * Shape(wave, static_cast<float>(p - std::floor(p)));
            level *= 0.5f;
        }
        _samples[first + i] += amplitude * gain.Next() * value;
    }
}

void Synth::AddNoise(float start, float length, float amplitude, float fromCutoffHz, float toCutoffHz,
                     Envelope envelope) {
    const auto first = static_cast<std::size_t>(std::max(0L, std::lround(start * static_cast<float>(_sampleRate))));
    const auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(_sampleRate)));
    const float dt = 1.0f / static_cast<float>(_sampleRate);
    const float ratio = toCutoffHz / fromCutoffHz;
    const bool glide = ratio != 1.0f && length > 0.0f;
    float low = 0.0f;
    float a = PoleCoefficient(fromCutoffHz, _sampleRate);
    float lift = Lift(fromCutoffHz, _sampleRate);
    EnvelopeRun gain(envelope, length, _sampleRate);
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        if (glide && i % 32 == 0) {
            // The cutoff moves slowly against the rate; once every 32 samples is smooth.
            const float cutoff = fromCutoffHz * std::pow(ratio, t / length);
            a = PoleCoefficient(cutoff, _sampleRate);
            lift = Lift(cutoff, _sampleRate);
        }
        low += a * (NextNoise() - low);
        _samples[first + i] += amplitude * gain.Next() * low * lift;
    }
}

void Synth::AddHiss(float start, float length, float amplitude, float cutoffHz, Envelope envelope) {
    const auto first = static_cast<std::size_t>(std::max(0L, std::lround(start * static_cast<float>(_sampleRate))));
    const auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(_sampleRate)));
    const float a = PoleCoefficient(cutoffHz, _sampleRate);
    float low = 0.0f;
    EnvelopeRun gain(envelope, length, _sampleRate);
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float white = NextNoise();
        low += a * (white - low);
        _samples[first + i] += amplitude * gain.Next() * (white - low);
    }
}

void Synth::Tremolo(float rateHz, float depth) {
    const float dt = 1.0f / static_cast<float>(_sampleRate);
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        const float wave = 0.5f * (1.0f - std::cos(TwoPi * rateHz * static_cast<float>(i) * dt));
        _samples[i] *= 1.0f - depth * wave;
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float& s : _samples) {
        s = std::tanh(s);
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : _samples) s *= scale;
}

}  // namespace platform
