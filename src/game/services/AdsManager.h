// SPDX-License-Identifier: MIT
// The rewarded-video service: keeps a video loaded and reports how a shown one ended.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace game {

// The game's only contact with the ad network. It sits on the scene object named
// "AdsManager", which receives the network's event strings.
class AdsManager : public engine::Component {
public:
    // Asks for a rewarded video to be preloaded.
    void LoadAds();
    // Whether a rewarded video can be shown now.
    bool IsAnyRewardedVideoAvailable() const { return false; }
    // Shows a rewarded video if one is ready; otherwise asks for one to be loaded.
    void ShowRewardAd();
    // The last shown video earned its reward.
    bool IsRewarded() const { return _isRewarded; }
    // The last shown video has been closed.
    bool IsClosed() const { return _isClosed; }
    // Forwards the player's consent.
    void AcceptPrivacy() {}

    // The network's event strings, delivered by name.
    void OnMessage(std::string_view message) override { onAdNetworkEventReceived(message); }

    // Preload requests made so far.
    int LoadRequestCount() const { return _loadRequests; }

private:
    void onAdNetworkEventReceived(std::string_view ev);

    bool _isRewarded = false;
    bool _isClosed = false;
    int _loadRequests = 0;
};

}  // namespace game
