// SPDX-License-Identifier: MIT
// Runs a play session: builds levels, and plays the win, next-level and game-over sequences.
#include "game/session/GameManager.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tweens.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/GroundController.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/VibrationManager.h"
#include "game/screens/WinAnimPlayer.h"
#include "game/services/AdsManager.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/LevelData.h"
#include "game/session/LevelManager.h"
#include "game/session/PopupManager.h"

namespace game {

void GameManager::Wake() {
    GetScene().GetTime().SetTargetFrameRate(TargetFrameRate);
    _hitObstacleConnection = _player->PlayerHitObstacleEvent.Subscribe([this] { OnGameOver(); });
    _hitFinishLineConnection = _player->PlayerHitFinishLineEvent.Subscribe([this](float d) { OnLevelFinished(d); });
    _feverStartConnection = _feverManager->FeverModeStartEvent.Subscribe([this] { OnFeverModeStart(); });
    _progressConnection = _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnPlayerBreakWall(p); });
    _popupManager->StartGameEvent.Subscribe([this] { OnPlayBtnClicked(); });
    // Level parameters computed later size the levels by the ball's top speed.
    _levelManager->SetPlayerSpeed(_player->GetMaxSpeed());
    _menuButton = _menuPopup->GetComponent<engine::Button>();
    _menuImage = _menuPopup->GetComponent<engine::Image>();
}

void GameManager::Start() { ResetLevel(); }

void GameManager::OnDestroy() {
    _player->PlayerHitObstacleEvent.Unsubscribe(_hitObstacleConnection);
    _player->PlayerHitFinishLineEvent.Unsubscribe(_hitFinishLineConnection);
    _feverManager->FeverModeStartEvent.Unsubscribe(_feverStartConnection);
    _levelGenerator->ProgressUpdatedEvent.Unsubscribe(_progressConnection);
}

void GameManager::ResetLevel() {
    GameStartEvent.Invoke();
    _themeManager->Initialize(_levelManager->CurrentLevelIndex());
    _cameraFollow->SetPositionZ(StartPositionZ);
    _feverManager->ResetProgress();
    _levelGenerator->ClearLevel();
    // Each draws its own random stretches, in this order.
    const LevelData levelData = _levelManager->GetCurrentLevelData();
    const LevelData nextLevelData = _levelManager->GetNextLevelData();
    _levelGenerator->GenerateLevel(levelData, nextLevelData);
    const float posX = _levelGenerator->GetLaneColumnByZ(StartPositionZ);
    _player->SetStartPosition(posX, StartPositionZ);
    _playerDyingManager->ResetGameOver();
    _ground->ResetPosition();
}

void GameManager::OnPlayBtnClicked() { _adsManager->LoadAds(); }

void GameManager::OnPlayerBreakWall(float /*p*/) { _vibrationManager->VibrateLight(); }

void GameManager::OnFeverModeStart() { _vibrationManager->VibrateOnPerfect(); }

// ---- Win sequence ----

void GameManager::OnLevelFinished(float duration) {
    _adsManager->LoadAds();
    _winAnimPlayer->Play();
    _cameraShake->Disable();
    ShowRateUsPanel();
    StartRoutine(SlowTimeAnim(duration));
}

void GameManager::ShowRateUsPanel() {
    // The index has not advanced yet: wins of the levels shown as 1, 3, 5 ... count.
    if ((_levelManager->CurrentLevelIndex() & 1) != 0) return;
    _rateUsComponent->OnSessionFinished();
}

engine::Routine GameManager::SlowTimeAnim(float duration) {
    co_await engine::WaitForSeconds{SequenceDelay};
    PlayTimeScaleTween(_slowDownTween, 0.0f, duration, engine::Ease::OutQuad, [this] { LevelFinishedCo(); });
}

void GameManager::LevelFinishedCo() {
    _cameraShake->Enable();
    _levelUpPopup->SetActive(true);
    _levelManager->RegisterLevelWin();
    LevelUpEvent.Invoke();
}

void GameManager::NextLevelStart() {
    _player->SetEnabled(true);
    StartNextLevelEvent.Invoke();
    _themeManager->OnLevelUp(_levelManager->NextLevelIndex());
    _feverManager->OnFeverEnd();
    _levelGenerator->SwapLevels(_levelManager->GetNextLevelData());
    _ground->Move(_player->GetTransform().Position().z);
    _player->GoToOptimalPosition();
    _playerDyingManager->ResetGameOver();
    PlayTimeScaleTween(_speedUpTween, 1.0f, SpeedUpDuration, engine::Ease::InQuad, nullptr);
}

void GameManager::OnTutorialClciked() {
    _player->SetEnabled(true);
    StartNextLevelEvent.Invoke();
}

// ---- Game-over sequence ----

void GameManager::OnGameOver() { StartRoutine(OnGameOverCo()); }

engine::Routine GameManager::OnGameOverCo() {
    co_await engine::WaitForSeconds{SequenceDelay};
    if (_animTutorialController->ShouldShowTutorial(_levelManager->CurrentLevelIndex())) {
        _animTutorialController->ShowTutorial([this] { ReplayLevelImmediately(); });
    } else {
        _gameOverPopup->SetActive(true);
        _menuPopup->SetActive(true);
        SetMenuRootInteractive(false);
        _player->Object().SetActive(false);
    }
    GameOverEvent.Invoke();
    _vibrationManager->VibrateHeavy();
    _player->SetEnabled(true);
}

void GameManager::ReplayLevel() { ReplayLevelImmediately(); }

void GameManager::GiveUpLevel() {
    GameOverEvent.Invoke();
    // A rolling ball leaves the camera gliding; a dead one has long brought it to rest.
    _cameraFollow->velocity = glm::vec3(0.0f);
    ReplayLevelImmediately();
}

void GameManager::ReplayLevelImmediately() {
    ResetLevel();
    _scoreManager->ResetScore();
    ReplayLevelEvent.Invoke();
}

// The menu's root would otherwise catch the touches meant for the game-over screen.
void GameManager::SetMenuRootInteractive(bool interactive) {
    _menuButton->SetEnabled(interactive);
    _menuImage->SetCatchesTouches(interactive);
}

// ---- Time ----

void GameManager::PlayTimeScaleTween(engine::Tween& tween, float to, float duration, engine::Ease ease,
                                     std::function<void()> onComplete) {
    const float from = GetScene().GetTime().TimeScale();
    if (!tween.IsActive()) {
        // On real time, so that it keeps its pace while the game itself slows or stands.
        tween = engine::Tweens::Of(GetScene())
                    .Float([this] { return GetScene().GetTime().TimeScale(); },
                           [this](float timeScale) { ApplyTimeScale(timeScale); }, to, duration)
                    .SetEase(ease)
                    .SetUnscaled()
                    .SetAutoKill(false)
                    .SetTarget(Object());
    }
    tween.OnComplete(std::move(onComplete));
    tween.ChangeValues(from, to, duration).Restart();
}

void GameManager::ApplyTimeScale(float timeScale) {
    engine::Time& time = GetScene().GetTime();
    time.SetTimeScale(timeScale);
    // Set with the time scale, after every update of its tween: physics keeps its number
    // of steps per scaled second, and at standstill it runs none.
    time.SetFixedDeltaTime(BaseFixedDeltaTime * timeScale);
}

}  // namespace game
