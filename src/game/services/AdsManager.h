// SPDX-License-Identifier: MIT
// The rewarded-video service: keeps a video loaded and reports how a shown one ended.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace game {

class IAdNetwork;

// The game's only contact with the ad network. It sits on the scene object named
// "AdsManager", which receives the network's event strings.
// Note: the flags describe the last video shown; only the network's events set them.
class AdsManager : public engine::Component {
public:
    // Name of the scene object the network delivers its events to.
    static constexpr std::string_view ListenerName = "AdsManager";

    // The account key of the ad network, from the scene data or the environment; never
    // written to the log.
    std::string SDK_KEY;
    // The ad network (set by the scene; without one no video is ever ready).
    IAdNetwork* _adNetwork = nullptr;

    // Sets the network up and asks for the first video.
    void Wake() override;

    // Asks for a rewarded video to be preloaded.
    void LoadAds();
    // Whether a rewarded video can be shown now.
    bool IsAnyRewardedVideoAvailable() const;
    // Shows a rewarded video if one is ready; otherwise asks for one to be loaded.
    void ShowRewardAd();
    // The last shown video earned its reward.
    bool IsRewarded() const { return _isRewarded; }
    // The last shown video has been closed.
    bool IsClosed() const { return _isClosed; }
    // Forwards the player's consent.
    void AcceptPrivacy();

    // The network's event strings, delivered by name.
    void OnMessage(std::string_view message) override { onAdNetworkEventReceived(message); }

    // Preload requests the game has asked for so far (LoadAds, and ShowRewardAd without a
    // ready video); the service's own requests, at wake and after a closed video, are not
    // counted.
    int LoadRequestCount() const { return _loadRequests; }

private:
    void onAdNetworkEventReceived(std::string_view ev);
    void RequestVideo();

    bool _isRewarded = false;
    bool _isClosed = false;
    int _loadRequests = 0;
};

}  // namespace game
