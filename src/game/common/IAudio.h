// SPDX-License-Identifier: MIT
// What the game needs from the sound system: effects, loops and the music with its fever lift.
#pragma once

namespace game {

// One-shot sounds, each made for one moment the player feels.
enum class SoundEffect {
    WallBurst,        // a row of walls bursts; pitched by the rolling streak
    ObstacleHit,      // a black brick or a hazard stops the ball
    Explosion,        // the ball is destroyed
    FeverStart,       // fever mode begins
    FinishLineBurst,  // the finish line bursts
    LevelComplete,    // the level-complete screen
    NewBest,          // a run ends above the best score
    ButtonPress,      // any button of the screens
    Switch,           // any toggle of the screens
    CountdownTick,    // each second of the second-chance offer
    RewardGranted,    // the reward of a video is granted
};

// The clicks of the screens' controls, heard even while the game's sound stands still.
constexpr bool IsInterfaceSound(SoundEffect effect) {
    return effect == SoundEffect::ButtonPress || effect == SoundEffect::Switch;
}

// Sounds that repeat until stopped. Fever and its ending warning share one voice, so
// starting one replaces the other.
enum class SoundLoop {
    DyingWarning,  // while a hazard contact is being timed
    Fever,         // while fever mode lasts
    FeverEnding,   // during fever's ending warning
};

// Plays the game's sounds; implemented by the platform (mixer and synthesized sounds),
// faked by tests.
// Note: every call returns at once; sounds start within one audio buffer of the call.
class IAudio {
public:
    // Pitch steps of the wall burst: step 0 is the lowest, each step climbs the scale.
    static constexpr int WallBurstSteps = 12;

    virtual ~IAudio() = default;
    // Starts an effect; `step` (0 .. WallBurstSteps - 1) chooses the wall burst's pitch
    // and is ignored by the others.
    virtual void PlayEffect(SoundEffect effect, int step = 0) = 0;
    // Starts a loop if it is not already playing (replacing its voice's other loop).
    virtual void PlayLoop(SoundLoop loop) = 0;
    // Stops a loop if it is playing; does nothing otherwise.
    virtual void StopLoop(SoundLoop loop) = 0;
    // Volumes (0 .. 1) of the music's two layers, which play in step: the play layer
    // and the lift that joins it in fever.
    virtual void SetMusicVolumes(float play, float lift) = 0;
    // The level being played, whose band chooses the music's key, chords and tempo (from
    // the music's next phrase on).
    virtual void SetMusicMood(int levelIndex) = 0;
    // Freezes every sound where it is (true) or lets it go on (false). While paused no
    // effect starts but the interface's own (IsInterfaceSound): the screens shown over a
    // paused game click as they do anywhere else.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace game
