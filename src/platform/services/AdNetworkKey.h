// SPDX-License-Identifier: MIT
// Where the ad network's account key comes from, and what a well-formed one looks like.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The key is configuration, never part of the program: it comes from the environment
// variable, or else from the scene data. It is never written to the log.
class AdNetworkKey {
public:
    // The environment variable that overrides the scene data's key.
    static constexpr const char* EnvironmentVariable = "BRICKROLL_AD_NETWORK_KEY";
    // Length of a key issued by the network.
    static constexpr std::size_t Length = 86;

    // The key from the environment if it is set and not empty, else `sceneValue`.
    static std::string Resolve(std::string_view sceneValue);
    // Exactly Length characters, each a letter, a digit or '-'.
    static bool IsWellFormed(std::string_view key);
};

}  // namespace platform
