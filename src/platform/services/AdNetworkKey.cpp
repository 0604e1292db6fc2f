// SPDX-License-Identifier: MIT
// Where the ad network's account key comes from, and what a well-formed one looks like.
#include "platform/services/AdNetworkKey.h"

#include <cstdlib>

namespace platform {

std::string AdNetworkKey::Resolve(std::string_view sceneValue) {
    const char* fromEnvironment = std::getenv(EnvironmentVariable);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return std::string(sceneValue);
}

bool AdNetworkKey::IsWellFormed(std::string_view key) {
    if (key.size() != Length) return false;
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-') return false;
    }
    return true;
}

}  // namespace platform
