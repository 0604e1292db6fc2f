// SPDX-License-Identifier: MIT
// The shared generator: a Mersenne twister behind a few uniform draws.
//
// The twister's own output is fixed by the C++ standard, but the standard library's
// distributions are not: libstdc++ and libc++ turn the same draws into different
// integers. Every mapping below is ours, so one seed builds the same levels on every
// platform and with every standard library (native and WebAssembly alike).
#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::uint32_t Draw() { return static_cast<std::uint32_t>(Generator()()); }

// Draw in [0, 1], both ends included: dividing by the largest draw makes 1 reachable.
double UnitClosed() { return static_cast<double>(Draw()) / 4294967295.0; }

// Uniform in [0, span) for 1 <= span <= 2^32, without modulo bias: draws at or above
// the largest whole multiple of span are thrown away and drawn again.
std::uint32_t Below(std::uint64_t span) {
    constexpr std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t x = Draw();
    while (x >= limit) x = Draw();
    return static_cast<std::uint32_t>(x % span);
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

void Random::SeedFromEntropy() { Generator().seed(std::random_device{}()); }

float Random::Value() { return static_cast<float>(UnitClosed()); }

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    const double v = UnitClosed();
    return std::clamp(static_cast<float>(a + (static_cast<double>(b) - a) * v), a, b);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    const auto span = static_cast<std::uint64_t>(static_cast<long long>(b) - a);
    return static_cast<int>(static_cast<long long>(a) + Below(span));
}

}  // namespace engine
