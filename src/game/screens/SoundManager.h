// SPDX-License-Identifier: MIT
// The game's sound: hears the game's events and states and plays what the player feels.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/common/IAudio.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace game {

class AdsManager;
class FeverManager;
class GameManager;
class LevelGenerator;
class LevelManager;
class PlayerControl;
class PlayerDyingManager;
class ScoreManager;
class SecondChanceManager;
class SecondChancePopup;

// One listener for all the game's sound. Effects follow the game's events (a row entered,
// the finish line, a level won, fever, a death, a game over above the best score) and the
// states that have no event (a hazard contact being timed, the second-chance countdown,
// a video's reward). Every row entered while the ball keeps rolling climbs one pitch step,
// so a long run sings up the scale; stopping starts the climb again.
// Music: full while the ball is in play, quieter under the screens, silent while a video
// plays; fever brings in its lift. Switches: "IsSoundOn" and "IsMusicOn" (1 = on, the
// default), read every frame, so a change takes effect at once whoever writes it (the
// settings panel does). Sound pauses with the application.
class SoundManager : public engine::Component {
public:
    static constexpr std::string_view IsSoundOnKey = "IsSoundOn";
    static constexpr std::string_view IsMusicOnKey = "IsMusicOn";

    // The sound system (set by the program; without one the game is silent).
    IAudio* _audio = nullptr;
    // What it listens to (set by the scene).
    LevelGenerator* _levelGenerator = nullptr;
    // The level being played, whose band chooses the music's mood (optional).
    LevelManager* _levelManager = nullptr;
    PlayerControl* _playerControl = nullptr;
    PlayerDyingManager* _playerDyingManager = nullptr;
    FeverManager* _feverManager = nullptr;
    GameManager* _gameManager = nullptr;
    ScoreManager* _scoreManager = nullptr;
    SecondChanceManager* _secondChanceManager = nullptr;
    SecondChancePopup* _secondChancePopup = nullptr;
    AdsManager* _adsManager = nullptr;
    // Every button and toggle of the screens, which click when used (set by the scene).
    std::vector<engine::Button*> _buttons;
    std::vector<engine::Toggle*> _toggles;
    // Music level under the screens, against 1 in play.
    float _menuMusicVolume = 0.35f;
    // Real seconds a music level takes to move from silent to full.
    float _musicFadeDuration = 0.4f;

    // Follows the game's events.
    void Wake() override;
    // Reads the stored switches and the best score; buttons click from now on.
    void Start() override;
    // Switches, the states without events, the loops and the music's levels.
    void Tick() override;
    // Freezes the sound with the application and lets it go on with it.
    void OnApplicationPause(bool paused) override;

    bool IsSoundOn() const { return _soundOn; }
    bool IsMusicOn() const { return _musicOn; }
    // Pitch step the next wall burst will have.
    int NextWallBurstStep() const;
    // The music's two levels now (0 .. 1).
    float MusicPlayVolume() const { return _playVolume; }
    float MusicLiftVolume() const { return _liftVolume; }

private:
    void Effect(SoundEffect effect, int step = 0);
    void OnRowEntered(float progress);
    void OnGameOver();
    void RememberBest();
    void ReadSwitches();
    void ApplyLoops();
    void UpdateMusic(float unscaledStep);

    bool _soundOn = true;
    bool _musicOn = true;
    bool _paused = false;
    int _streak = 0;
    int _bestAtRunStart = 0;
    bool _wasDying = false;
    bool _wasRewarded = false;
    int _countdownSecond = -1;
    bool _feverLoop = false;
    bool _feverEndingLoop = false;
    bool _dyingLoop = false;
    // What the sound system has been told to loop.
    bool _dyingLoopPlaying = false;
    std::optional<SoundLoop> _feverVoicePlaying;
    float _playVolume = 0.0f;
    float _liftVolume = 0.0f;
};

}  // namespace game
