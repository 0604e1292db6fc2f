// SPDX-License-Identifier: MIT
// The rewarded-video service: keeps a video loaded and reports how a shown one ended.
#include "game/services/AdsManager.h"

#include "engine/Log.h"
#include "game/common/IAdNetwork.h"

namespace game {

void AdsManager::Wake() {
    if (!_adNetwork) {
        // A scene without a network still plays; it just never has a video to offer.
        engine::Log::Error("AdsManager: no ad network set; rewarded videos are off");
        return;
    }
    _adNetwork->SetSdkKey(SDK_KEY);
    _adNetwork->Initialise();
    _adNetwork->SetEventListener(ListenerName);
    RequestVideo();
}

void AdsManager::LoadAds() {
    ++_loadRequests;
    RequestVideo();
}

void AdsManager::RequestVideo() {
    if (_adNetwork) _adNetwork->LoadRewardedVideo();
}

bool AdsManager::IsAnyRewardedVideoAvailable() const { return _adNetwork && _adNetwork->IsRewardedVideoReady(); }

void AdsManager::ShowRewardAd() {
    if (!IsAnyRewardedVideoAvailable()) {
        LoadAds();
        return;
    }
    // A fresh video: a poll right after this must not see the last video's outcome.
    _isRewarded = false;
    _isClosed = false;
    _adNetwork->ShowRewardedVideo();
}

void AdsManager::AcceptPrivacy() {
    if (!_adNetwork) return;
    _adNetwork->SetUserConsent("true");
    _adNetwork->SetIsAgeRestrictedUser("false");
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
        // The next death usually finds a video ready again.
        RequestVideo();
    }
}

}  // namespace game
