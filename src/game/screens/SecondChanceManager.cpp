// SPDX-License-Identifier: MIT
// The second chance: one revival per run for a rewarded video watched to its reward.
#include "game/screens/SecondChanceManager.h"

#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/screens/SecondChancePopup.h"
#include "game/services/AdsManager.h"

namespace game {

void SecondChanceManager::Start() {
    _secondChancePopup->Init();
    _playerDeadConnection = _playerDyingManager->PlayerDeadEvent.Subscribe([this] { OnPlayerHit(); });
    _watchConnection = _secondChancePopup->WatchVideoClickedEvent.Subscribe([this] { OnWatchVideoClicked(); });
    _skipConnection = _secondChancePopup->WatchVideoSkippedEvent.Subscribe([this] { OnWatchVideoSkipped(); });
}

void SecondChanceManager::OnDestroy() {
    _playerDyingManager->PlayerDeadEvent.Unsubscribe(_playerDeadConnection);
    _secondChancePopup->WatchVideoClickedEvent.Unsubscribe(_watchConnection);
    _secondChancePopup->WatchVideoSkippedEvent.Unsubscribe(_skipConnection);
}

void SecondChanceManager::OnPlayerHit() {
    // The ball's controller has already switched its input off.
    if (!_isSecondChanceUsed && _adsManager->IsAnyRewardedVideoAvailable()) {
        _secondChancePopup->Show();
        return;
    }
    GameOver();
    _adsManager->LoadAds();
}

void SecondChanceManager::OnWatchVideoClicked() {
    // One video per offer: further taps while it plays would stack polls that each end
    // the run, or revive the ball, once more.
    if (_checkForReward != 0) return;
    if (!_adsManager->IsAnyRewardedVideoAvailable()) {
        // The video ready at the death is gone. Nothing is shown (ShowRewardAd asks for a
        // new one), and the flags still hold the last video's outcome, which must not
        // decide this run: it ends as a video without reward.
        _adsManager->ShowRewardAd();
        OnRewardedVideoFinishedWatching(false);
        return;
    }
    _adsManager->ShowRewardAd();
    _checkForReward = StartRoutine(CheckForReward());
}

engine::Routine SecondChanceManager::CheckForReward() {
    // One routine that looks again every interval, the same as starting a new look each time.
    while (true) {
        co_await engine::WaitForSeconds{CheckForRewardInterval};
        if (_adsManager->IsClosed()) break;
    }
    _checkForReward = 0;
    OnRewardedVideoFinishedWatching(_adsManager->IsRewarded());
}

void SecondChanceManager::StopCheckingForReward() {
    if (_checkForReward == 0) return;
    StopRoutine(_checkForReward);
    _checkForReward = 0;
}

void SecondChanceManager::OnRewardedVideoFinishedWatching(bool isSuccessful) {
    _secondChancePopup->Hide();
    _isSecondChanceUsed = true;
    if (!isSuccessful) {
        GameOver();
        return;
    }
    _playerControl->EnableTouch();
    _playerControl->GoToOptimalPosition();
    _playerDyingManager->ResetGameOver();
    _playerDyingManager->ResetAnyway();
}

void SecondChanceManager::OnWatchVideoSkipped() {
    // The reward of a watched video may come in up to one look before it is seen, with
    // the popup back on the screen: a skip then takes the reward and revives the ball.
    if (_checkForReward != 0 && _adsManager->IsRewarded()) {
        StopCheckingForReward();
        OnRewardedVideoFinishedWatching(true);
        return;
    }
    // A skip while a video is awaited ends the run; a close reported later must not end
    // it a second time, or revive the exploded ball.
    StopCheckingForReward();
    _secondChancePopup->Hide();
    GameOver();
}

void SecondChanceManager::GameOver() {
    _isSecondChanceUsed = false;
    _playerControl->OnPlayerDead();
}

}  // namespace game
