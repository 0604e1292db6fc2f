// SPDX-License-Identifier: MIT
// The rewarded-video service: keeps a video loaded and reports how a shown one ended.
#include "game/services/AdsManager.h"

namespace game {

// Until the ad network is connected, a request is only counted and no video ever arrives.
void AdsManager::LoadAds() { ++_loadRequests; }

void AdsManager::ShowRewardAd() {
    if (!IsAnyRewardedVideoAvailable()) {
        LoadAds();
        return;
    }
    _isRewarded = false;
    _isClosed = false;
}

void AdsManager::onAdNetworkEventReceived(std::string_view ev) {
    // Substring tests: the reward approval carries its details after the name.
    if (ev.find("REWARDAPPROVEDINFO") != std::string_view::npos) {
        _isRewarded = true;
        _isClosed = false;
    } else if (ev.find("LOADEDREWARDED") != std::string_view::npos) {
    } else if (ev.find("LOADREWARDEDFAILED") != std::string_view::npos) {
    } else if (ev.find("HIDDENREWARDED") != std::string_view::npos) {
        _isClosed = true;
        LoadAds();
    }
}

}  // namespace game
