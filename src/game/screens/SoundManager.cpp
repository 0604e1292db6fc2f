// SPDX-License-Identifier: MIT
// The game's sound: hears the game's events and states and plays what the player feels.
#include "game/screens/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/session/LevelManager.h"
#include "game/screens/LevelLoseView.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/SecondChanceManager.h"
#include "game/screens/SecondChancePopup.h"
#include "game/services/AdsManager.h"
#include "game/session/GameManager.h"

namespace game {

void SoundManager::Wake() {
    _levelGenerator->ProgressUpdatedEvent.Subscribe([this](float p) { OnRowEntered(p); });
    _playerControl->PlayerHitFinishLineEvent.Subscribe([this](float) { Effect(SoundEffect::FinishLineBurst); });
    _playerControl->PlayerHitObstacleEvent.Subscribe([this] { Effect(SoundEffect::Explosion); });
    // The warning ends with the grace period, whatever follows.
    _playerDyingManager->PlayerDeadEvent.Subscribe([this] {
        _dyingLoop = false;
        _streak = 0;
        ApplyLoops();
    });
    _feverManager->FeverModeStartEvent.Subscribe([this] {
        Effect(SoundEffect::FeverStart);
        _feverLoop = true;
        _feverEndingLoop = false;
        ApplyLoops();
    });
    _feverManager->FeverModeEndDeltaEvent.Subscribe([this](float) {
        _feverEndingLoop = true;
        ApplyLoops();
    });
    _feverManager->FeverModeEndEvent.Subscribe([this] {
        _feverLoop = false;
        _feverEndingLoop = false;
        ApplyLoops();
    });
    _gameManager->LevelUpEvent.Subscribe([this] { Effect(SoundEffect::LevelComplete); });
    _gameManager->GameOverEvent.Subscribe([this] { OnGameOver(); });
    _gameManager->GameStartEvent.Subscribe([this] { RememberBest(); });
    _gameManager->ReplayLevelEvent.Subscribe([this] { RememberBest(); });
}

void SoundManager::Start() {
    ReadSwitches();
    RememberBest();
    for (engine::Button* button : _buttons) button->ClickEvent.Subscribe([this] { Effect(SoundEffect::ButtonPress); });
    // A switch clicks when the player flips it, never when a screen sets it from the saves
    // (the settings panel does each time it opens).
    for (engine::Toggle* toggle : _toggles)
        toggle->ClickedEvent.Subscribe([this](bool) {
            // The sound switch itself may just have been flipped: off is silent, on clicks.
            ReadSwitches();
            Effect(SoundEffect::Switch);
        });
}

void SoundManager::ReadSwitches() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    const bool soundOn = !prefs || prefs->GetInt(IsSoundOnKey, 1) == 1;
    const bool musicOn = !prefs || prefs->GetInt(IsMusicOnKey, 1) == 1;
    _musicOn = musicOn;
    if (soundOn == _soundOn) return;
    _soundOn = soundOn;
    ApplyLoops();
}

void SoundManager::RememberBest() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    _bestAtRunStart = prefs ? prefs->GetInt(LevelLoseView::BestScore, 0) : 0;
}

void SoundManager::Effect(SoundEffect effect, int step) {
    if (_audio && _soundOn && (!_paused || IsInterfaceSound(effect))) _audio->PlayEffect(effect, step);
}

int SoundManager::NextWallBurstStep() const { return std::min(_streak, IAudio::WallBurstSteps - 1); }

void SoundManager::OnRowEntered(float progress) {
    // The swap to the next level reports 0 without the ball entering anything.
    if (progress <= 0.0f) return;
    Effect(SoundEffect::WallBurst, NextWallBurstStep());
    ++_streak;
}

void SoundManager::OnGameOver() {
    if (_scoreManager->GetScore() > _bestAtRunStart) Effect(SoundEffect::NewBest);
    // The stored best has moved by now, or will with this game over: the next run must
    // beat the new one.
    _bestAtRunStart = std::max(_bestAtRunStart, _scoreManager->GetScore());
}

void SoundManager::ApplyLoops() {
    if (!_audio) return;
    const bool dying = _soundOn && _dyingLoop;
    if (dying != _dyingLoopPlaying) {
        if (dying)
            _audio->PlayLoop(SoundLoop::DyingWarning);
        else
            _audio->StopLoop(SoundLoop::DyingWarning);
        _dyingLoopPlaying = dying;
    }
    std::optional<SoundLoop> fever;
    if (_soundOn && _feverEndingLoop)
        fever = SoundLoop::FeverEnding;
    else if (_soundOn && _feverLoop)
        fever = SoundLoop::Fever;
    if (fever != _feverVoicePlaying) {
        if (_feverVoicePlaying) _audio->StopLoop(*_feverVoicePlaying);
        if (fever) _audio->PlayLoop(*fever);
        _feverVoicePlaying = fever;
    }
}

void SoundManager::UpdateMusic(float unscaledStep) {
    const bool inPlay = _playerControl->IsEnabled();
    const bool videoShowing = _secondChanceManager && _secondChanceManager->IsWaitingForVideo();
    const float play = inPlay ? 1.0f : _menuMusicVolume;
    const float lift = inPlay && _feverManager->IsFeverOn() ? 1.0f : 0.0f;
    const float change = _musicFadeDuration > 0.0f ? unscaledStep / _musicFadeDuration : 1.0f;
    auto toward = [change](float from, float to) {
        return from < to ? std::min(to, from + change) : std::max(to, from - change);
    };
    // Music goes quiet at once for a video and when switched off; it comes back gently.
    const bool hushed = !_musicOn || videoShowing;
    _playVolume = hushed ? 0.0f : toward(_playVolume, play);
    _liftVolume = hushed ? 0.0f : toward(_liftVolume, lift);
    if (_audio) _audio->SetMusicVolumes(_playVolume, _liftVolume);
    if (_audio && _levelManager) _audio->SetMusicMood(_levelManager->CurrentLevelIndex());
}

void SoundManager::Tick() {
    ReadSwitches();
    // A stopped ball starts its climb up the scale again.
    if (_playerControl->CurrentSpeed() <= 0.0f) _streak = 0;

    // A hazard contact being timed: the thud of the stop, then the warning while it lasts.
    const bool dying = _playerDyingManager->IsInDyingState();
    if (dying && !_wasDying) Effect(SoundEffect::ObstacleHit);
    _wasDying = dying;
    _dyingLoop = dying && !_playerDyingManager->IsGameOver();

    // A video's reward.
    const bool rewarded = _adsManager && _adsManager->IsRewarded();
    if (rewarded && !_wasRewarded) Effect(SoundEffect::RewardGranted);
    _wasRewarded = rewarded;

    // The second-chance offer ticks every second while its time runs.
    const bool counting = _secondChancePopup && _secondChancePopup->Object().ActiveInHierarchy() &&
                          _secondChancePopup->FillTweener().IsPlaying();
    if (counting) {
        const int second = static_cast<int>(std::floor(_secondChancePopup->FillTweener().Elapsed()));
        if (second != _countdownSecond) Effect(SoundEffect::CountdownTick);
        _countdownSecond = second;
    } else {
        _countdownSecond = -1;
    }

    ApplyLoops();
    UpdateMusic(GetTime().UnscaledDeltaTime());
}

void SoundManager::OnApplicationPause(bool paused) {
    _paused = paused;
    if (_audio) _audio->SetPaused(paused);
}

}  // namespace game
