// SPDX-License-Identifier: MIT
// The one random generator the whole game draws from.
#pragma once

#include <cstdint>

namespace engine {

// Shared generator, seeded from the system's entropy unless a seed is given.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static void SeedFromEntropy();
    // Uniform float between a and b, both ends included (bounds swapped if a > b).
    static float Range(float a, float b);
    // Uniform integer in [a, b): b excluded; a == b gives a (bounds swapped if a > b).
    static int Range(int a, int b);
    // Uniform float in [0, 1], both ends included.
    static float Value();
};

}  // namespace engine
