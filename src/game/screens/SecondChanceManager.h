// SPDX-License-Identifier: MIT
// The second chance: one revival per run for a rewarded video watched to its reward.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace game {

class AdsManager;
class PlayerControl;
class PlayerDyingManager;
class SecondChancePopup;

// Decides what a death means. With a second chance left and a video ready, the offer is
// shown; a video watched to its reward revives the ball where it stopped. Skipping, the
// offer running out, a video closed early, or a death with no chance or no video left,
// end the run through PlayerControl::OnPlayerDead (the game-over event).
// Note: a granted chance counts until the next game over, not per level.
class SecondChanceManager : public engine::Component {
public:
    // References, set by the scene.
    AdsManager* _adsManager = nullptr;
    PlayerDyingManager* _playerDyingManager = nullptr;
    PlayerControl* _playerControl = nullptr;
    SecondChancePopup* _secondChancePopup = nullptr;

    // Seconds between two looks at whether the video has been closed (scaled time).
    static constexpr float CheckForRewardInterval = 0.5f;

    // Sets the popup up and subscribes to the death and to the popup's two events.
    void Start() override;
    // Leaves the three events.
    void OnDestroy() override;

    // A second chance has been granted since the last game over.
    bool IsSecondChanceUsed() const { return _isSecondChanceUsed; }
    // The run ended without a death (the level was given up): the next run has its own
    // second chance again, as after a game over.
    void OnRunAbandoned() { _isSecondChanceUsed = false; }
    // A video has been asked for and its close is awaited.
    bool IsWaitingForVideo() const { return _checkForReward != 0; }

private:
    void OnPlayerHit();
    void OnWatchVideoClicked();
    void OnWatchVideoSkipped();
    engine::Routine CheckForReward();
    void OnRewardedVideoFinishedWatching(bool isSuccessful);
    void StopCheckingForReward();
    void GameOver();

    bool _isSecondChanceUsed = false;
    engine::RoutineId _checkForReward = 0;
    engine::Connection _playerDeadConnection = 0;
    engine::Connection _watchConnection = 0;
    engine::Connection _skipConnection = 0;
};

}  // namespace game
