// SPDX-License-Identifier: MIT
// Runs a play session: builds levels, and plays the win, next-level and game-over sequences.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class AdsManager;
class AnimTutorialController;
class CameraFollow;
class CameraShake;
class FeverManager;
class GroundController;
class LevelGenerator;
class LevelManager;
class PlayerControl;
class PlayerDyingManager;
class PopupManager;
class RateUsComponent;
class ScoreManager;
class ThemeManager;
class VibrationManager;
class WinAnimPlayer;

// The spine of the game. It builds the level of the stored index on the first frame and
// on every replay, lets play begin at the start button, slows the game to a standstill at
// the finish line and shows the level-complete screen, moves on into the level already
// laid out behind the finish line, and shows the game-over screen (or the animated
// tutorial on the first levels) after a final death. Each phase is announced by an event.
// Note: this is the only component that changes the time scale (and with it the fixed
// physics step); its time-scale tweens run on unscaled time.
class GameManager : public engine::Component {
public:
    // Raised at the start of every level build (first frame, replay).
    engine::Event<> GameStartEvent;
    // Raised once the game-over screen or the tutorial has been shown.
    engine::Event<> GameOverEvent;
    // Raised after a failed level has been rebuilt and the score cleared.
    engine::Event<> ReplayLevelEvent;
    // Raised when play of the next level begins.
    engine::Event<> StartNextLevelEvent;
    // Raised when a level is won, after the stored level index has advanced.
    engine::Event<> LevelUpEvent;

    // References, set by the scene and never reassigned.
    PlayerControl* _player = nullptr;
    PlayerDyingManager* _playerDyingManager = nullptr;
    ScoreManager* _scoreManager = nullptr;
    LevelManager* _levelManager = nullptr;
    LevelGenerator* _levelGenerator = nullptr;
    ThemeManager* _themeManager = nullptr;
    FeverManager* _feverManager = nullptr;
    VibrationManager* _vibrationManager = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    CameraShake* _cameraShake = nullptr;
    // The level-complete screen.
    engine::SceneObject* _levelUpPopup = nullptr;
    // The game-over screen.
    engine::SceneObject* _gameOverPopup = nullptr;
    // The menu overlay; its root object carries a button and an image.
    engine::SceneObject* _menuPopup = nullptr;
    GroundController* _ground = nullptr;
    WinAnimPlayer* _winAnimPlayer = nullptr;
    RateUsComponent* _rateUsComponent = nullptr;
    AnimTutorialController* _animTutorialController = nullptr;
    AdsManager* _adsManager = nullptr;
    PopupManager* _popupManager = nullptr;

    // Sets the frame rate, subscribes to the session's events and hands the ball's top
    // speed to the level sizing.
    void Wake() override;
    // Builds the level of the stored index; the ball waits for the start button.
    void Start() override;
    // Leaves the events of the components that may outlive it.
    void OnDestroy() override;

    // From the level-complete screen: play moves on into the level behind the finish
    // line, and the game speeds up from standstill to normal over 0.5 s of real time.
    void NextLevelStart();
    // From the game-over screen: rebuilds the failed level and clears the score.
    void ReplayLevel();
    // The player gives the level up while playing it: the attempt ends as a lost one
    // (GameOverEvent: its report closes, the best score is kept, the bar resets), without
    // the explosion and the game-over screen, and the level is replayed at once from a
    // camera at rest, as after a death.
    void GiveUpLevel();

private:
    static constexpr int TargetFrameRate = 60;
    // Where the ball, and the camera, start a built level.
    static constexpr float StartPositionZ = -5.0f;
    // Scaled wait before the slow-down, and before the game-over screen.
    static constexpr float SequenceDelay = 1.5f;
    // Real seconds the game takes to get back to normal speed at the next level.
    static constexpr float SpeedUpDuration = 0.5f;
    // Fixed physics step at time scale 1.
    static constexpr float BaseFixedDeltaTime = 0.02f;

    void ReplayLevelImmediately();
    void ResetLevel();
    void OnPlayBtnClicked();
    void OnLevelFinished(float duration);
    void OnGameOver();
    void OnPlayerBreakWall(float p);
    void OnFeverModeStart();
    void ShowRateUsPanel();
    engine::Routine SlowTimeAnim(float duration);
    void LevelFinishedCo();
    engine::Routine OnGameOverCo();
    void OnTutorialClciked();
    void SetMenuRootInteractive(bool interactive);
    // Restarts a kept time-scale tween from the time scale now to `to` over `duration`
    // real seconds, making it on first use.
    void PlayTimeScaleTween(engine::Tween& tween, float to, float duration, engine::Ease ease,
                            std::function<void()> onComplete);
    void ApplyTimeScale(float timeScale);

    engine::Button* _menuButton = nullptr;  // on _menuPopup's root, taken when waking
    engine::Image* _menuImage = nullptr;    // on _menuPopup's root, taken when waking
    engine::Tween _slowDownTween;  // made once, restarted at every finish line
    engine::Tween _speedUpTween;   // made once, restarted at every next level
    engine::Connection _hitObstacleConnection = 0;
    engine::Connection _hitFinishLineConnection = 0;
    engine::Connection _feverStartConnection = 0;
    engine::Connection _progressConnection = 0;
};

}  // namespace game
