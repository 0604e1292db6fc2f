// SPDX-License-Identifier: MIT
// The game's sound through the whole assembled game: what is heard at each moment of play,
// the streak's climbing pitch, the loops, the music's levels, the switches and pausing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AssembledGame.h"
#include "engine/ui/Toggle.h"
#include "game/fever/FeverManager.h"
#include "game/screens/SoundManager.h"

namespace {

using game::SoundEffect;
using game::SoundLoop;
using testing_support::AssembledGame;
using testing_support::GameData;

class Sound : public testing_support::AssembledGameTest {
protected:
    // Starts play and lets the first frame of it run.
    void StartPlay() {
        AssembledGameTest::StartPlay();
        if (HasFatalFailure()) return;
        game->Step();
    }
    testing_support::RecordingAudio& Audio() { return game->audio; }
    game::SoundManager& Manager() { return *game->world->sound; }
    // Holds until the ball has entered `rows` rows of the level (one burst each).
    void RollRows(int rows) {
        const int before = static_cast<int>(Audio().steps.size());
        game->Press();
        ASSERT_TRUE(game->RunUntil([&] { return static_cast<int>(Audio().steps.size()) >= before + rows; }, 10.0f));
    }
};

// Every row entered bursts one step higher up the scale while the ball keeps rolling; a
// stop starts the climb again from the bottom, and the steps end at the top one.
TEST_F(Sound, WallBurstsClimbTheScaleWhileRollingAndStartAgainAfterAStop) {
    Launch();
    StartPlay();
    RollRows(4);
    EXPECT_EQ(Audio().steps, (std::vector<int>{0, 1, 2, 3}));

    game->Release();
    game->Simulate(0.3f);
    Audio().Clear();
    RollRows(3);
    EXPECT_EQ(Audio().steps, (std::vector<int>{0, 1, 2}));

    RollRows(game::IAudio::WallBurstSteps);
    EXPECT_EQ(Audio().steps.back(), game::IAudio::WallBurstSteps - 1);
    // Only rows burst: the level swap's progress of 0 and the run-up make no sound.
    EXPECT_EQ(Audio().Effects(SoundEffect::WallBurst), static_cast<int>(Audio().steps.size()));
}

// A black brick stops the ball: the thud, then the warning for exactly as long as the
// contact is timed; the death ends the warning and the ball explodes.
TEST_F(Sound, ABlackBrickStopsWithAThudWarnsWhileDyingAndTheDeathExplodes) {
    Launch(NoVideos());
    StartPlay();
    Audio().Clear();
    game->Press();
    ASSERT_TRUE(game->RunUntil([&] { return game->world->dying->IsInDyingState(); }, 20.0f));
    game->Step();
    EXPECT_EQ(Audio().Effects(SoundEffect::ObstacleHit), 1);
    EXPECT_TRUE(Audio().Playing(SoundLoop::DyingWarning));
    EXPECT_EQ(Audio().Effects(SoundEffect::Explosion), 0);

    ASSERT_TRUE(game->RunUntil([&] { return game->deaths > 0; }, 2.0f));
    game->Step();
    game->Release();
    EXPECT_FALSE(Audio().Playing(SoundLoop::DyingWarning));
    EXPECT_EQ(Audio().Count("loop DyingWarning"), 1);
    EXPECT_EQ(Audio().Effects(SoundEffect::Explosion), 1);
    EXPECT_EQ(Audio().Effects(SoundEffect::ObstacleHit), 1);

    // Game over on a fresh install beats the best score of 0.
    ASSERT_TRUE(game->RunUntil([&] { return game->gameOvers > 0; }, 3.0f));
    EXPECT_EQ(Audio().Effects(SoundEffect::NewBest), 1);
}

// Fever: its start, its loop, the ending warning in the loop's place, then silence; the
// music's lift rises in fever and falls after it.
TEST_F(Sound, FeverStartsLoopsWarnsOfItsEndAndLiftsTheMusic) {
    Launch();
    StartPlay();
    game->Press();
    game->Simulate(0.5f);
    EXPECT_FLOAT_EQ(Audio().lift, 0.0f);
    EXPECT_FLOAT_EQ(Audio().play, 1.0f);

    for (int i = 0; i < 1000 && !game->world->fever->IsFeverOn(); ++i) game->world->fever->CorrectShoot();
    game->Step();
    // The ball waits (fever keeps it safe), so that fever runs its course before the
    // finish line could end it.
    game->Release();
    EXPECT_EQ(Audio().Effects(SoundEffect::FeverStart), 1);
    EXPECT_TRUE(Audio().Playing(SoundLoop::Fever));
    game->Simulate(GameData().Number("sound._musicFadeDuration") + 0.1f);
    EXPECT_FLOAT_EQ(Audio().lift, 1.0f);

    ASSERT_TRUE(game->RunUntil([&] { return Audio().Playing(SoundLoop::FeverEnding); }, 20.0f));
    EXPECT_FALSE(Audio().Playing(SoundLoop::Fever));
    ASSERT_TRUE(game->RunUntil([&] { return !game->world->fever->IsFeverOn(); }, 5.0f));
    game->Step();
    EXPECT_TRUE(Audio().playing.empty());
    game->Simulate(GameData().Number("sound._musicFadeDuration") + 0.1f);
    EXPECT_FLOAT_EQ(Audio().lift, 0.0f);
}

// The music is full in play and quieter under the screens; a video silences it.
TEST_F(Sound, MusicIsQuieterUnderTheScreensAndSilentDuringTheVideo) {
    Launch();
    game->Simulate(1.0f);
    EXPECT_FLOAT_EQ(Audio().play, GameData().Number("sound._menuMusicVolume"));
    StartPlay();
    game->Simulate(1.0f);
    EXPECT_FLOAT_EQ(Audio().play, 1.0f);

    HoldUntilDeath();
    ASSERT_TRUE(game->RunUntil([&] { return game->Shown("WatchVideoButton"); }, 3.0f));
    // The offer counts its time down second by second.
    Audio().Clear();
    game->Simulate(2.05f);
    EXPECT_EQ(Audio().Effects(SoundEffect::CountdownTick), 2);
    EXPECT_LT(Audio().play, 1.0f);

    ASSERT_TRUE(game->Tap("WatchVideoButton"));
    game->Step(2);
    EXPECT_FLOAT_EQ(Audio().play, 0.0f);
    EXPECT_FLOAT_EQ(Audio().lift, 0.0f);
    ASSERT_TRUE(game->RunUntil([&] { return Audio().Effects(SoundEffect::RewardGranted) > 0; }, 20.0f));
    EXPECT_EQ(Audio().Effects(SoundEffect::RewardGranted), 1);
}

// Switches: off by their keys at launch, on again at once when a key changes in play.
TEST_F(Sound, SwitchesFollowTheirKeysAtOnceAndTheTogglesWriteThem) {
    prefs.SetInt(game::SoundManager::IsSoundOnKey, 0);
    prefs.SetInt(game::SoundManager::IsMusicOnKey, 0);
    Launch();
    EXPECT_FALSE(Manager().IsSoundOn());
    EXPECT_FALSE(Manager().IsMusicOn());
    StartPlay();
    game->Steer(true);
    game->Simulate(1.5f);
    EXPECT_EQ(Audio().Effects(SoundEffect::WallBurst), 0);
    EXPECT_EQ(Audio().Effects(SoundEffect::ButtonPress), 0);
    EXPECT_FLOAT_EQ(Audio().play, 0.0f);

    prefs.SetInt(game::SoundManager::IsSoundOnKey, 1);
    prefs.SetInt(game::SoundManager::IsMusicOnKey, 1);
    game->Simulate(0.5f);
    EXPECT_GT(Audio().Effects(SoundEffect::WallBurst), 0);
    EXPECT_GT(Audio().play, 0.0f);
    game->Steer(false);
}

// The settings panel's switches take effect in the frame they are flipped; switching sound
// on clicks, switching it off is silent, and every other control clicks too.
TEST_F(Sound, TheSettingsPanelsSwitchesTakeEffectAtOnceAndClick) {
    Launch();
    game->Tap("PrivacyOkButton");
    game->Step();
    ASSERT_TRUE(game->Tap("SettingsButton"));
    game->Step();
    Audio().Clear();
    ASSERT_TRUE(game->Tap("SoundToggle"));
    game->Step();
    EXPECT_EQ(prefs.GetInt(game::SoundManager::IsSoundOnKey, 1), 0);
    EXPECT_FALSE(Manager().IsSoundOn());
    EXPECT_EQ(Audio().Effects(SoundEffect::Switch), 0) << "switching sound off is silent";
    ASSERT_TRUE(game->Tap("SoundToggle"));
    game->Step();
    EXPECT_TRUE(Manager().IsSoundOn());
    EXPECT_EQ(Audio().Effects(SoundEffect::Switch), 1);

    ASSERT_TRUE(game->Tap("MusicToggle"));
    game->Step();
    EXPECT_EQ(prefs.GetInt(game::SoundManager::IsMusicOnKey, 1), 0);
    EXPECT_FLOAT_EQ(Audio().play, 0.0f);
    EXPECT_EQ(Audio().Effects(SoundEffect::Switch), 2);
    ASSERT_TRUE(game->Tap("SettingsCloseButton"));
    ASSERT_TRUE(game->Tap("StartButton"));
    game->Step();
    EXPECT_EQ(Audio().Effects(SoundEffect::ButtonPress), 2);
}

// The application's pause reaches the sound, and while paused nothing new starts.
TEST_F(Sound, SoundPausesWithTheApplication) {
    Launch();
    StartPlay();
    game->scene.SetApplicationPaused(true);
    EXPECT_TRUE(Audio().paused);
    Audio().Clear();
    game->Press();
    game->Simulate(1.0f);
    EXPECT_EQ(Audio().Effects(SoundEffect::WallBurst), 0);
    game->scene.SetApplicationPaused(false);
    EXPECT_FALSE(Audio().paused);
    game->Simulate(0.5f);
    EXPECT_GT(Audio().Effects(SoundEffect::WallBurst), 0);
    game->Release();
}

}  // namespace
