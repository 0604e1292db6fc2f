// SPDX-License-Identifier: MIT
// The shared generator: a Mersenne twister behind a few uniform draws.
#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

void Random::SeedFromEntropy() { Generator().seed(std::random_device{}()); }

float Random::Value() {
    // Dividing by the largest draw makes both 0 and 1 reachable.
    const double v = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(v);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    const double v = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    return std::clamp(static_cast<float>(a + (static_cast<double>(b) - a) * v), a, b);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
    return static_cast<int>(d(Generator()));
}

}  // namespace engine
