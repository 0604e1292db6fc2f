// SPDX-License-Identifier: MIT
// What the game needs from the ad network: set-up, rewarded videos and consent flags.
#pragma once

#include <string_view>

namespace game {

// The ad network's calls, in the order the game makes them. Outcomes of loads and shows
// come back later as event strings delivered to the listener object by name.
// Note: implemented by the platform, faked by tests; every call returns at once.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // The account key; must come before Initialise.
    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts the network; loads and readiness queries work after it.
    virtual void Initialise() = 0;
    // Name of the scene object that receives every later event string.
    virtual void SetEventListener(std::string_view objectName) = 0;
    // Starts loading a rewarded video for the default zone; the outcome arrives as an event.
    virtual void LoadRewardedVideo() = 0;
    // A rewarded video of the default zone can be shown now.
    virtual bool IsRewardedVideoReady() const = 0;
    // Shows the loaded rewarded video; its reward and its closing arrive as events.
    virtual void ShowRewardedVideo() = 0;
    // The player's consent ("true" or "false").
    virtual void SetUserConsent(std::string_view consent) = 0;
    // Whether the player is age-restricted ("true" or "false").
    virtual void SetIsAgeRestrictedUser(std::string_view restricted) = 0;
};

}  // namespace game
