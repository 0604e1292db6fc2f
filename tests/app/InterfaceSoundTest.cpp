// SPDX-License-Identifier: MIT
// The screens' controls are heard once each: over a paused game too, and never when a
// screen only sets its switches from the saves.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"

namespace {

using game::SoundEffect;
using testing_support::AssembledGame;

class InterfaceSound : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    void SetUp() override {
        prefs.SetInt("DontShowPPPopup", 1);
        game = std::make_unique<AssembledGame>(prefs);
        game->Launch();
        game->Step(3);
    }
    void Tap(const char* name) {
        ASSERT_TRUE(game->Tap(name)) << name;
        game->Step();
    }
    int Buttons() const { return game->audio.Effects(SoundEffect::ButtonPress); }
    int Switches() const { return game->audio.Effects(SoundEffect::Switch); }
};

// The pause screen, and the settings panel opened from it, with the game standing still
// under them: every button and every switch is heard, as on the start screen.
TEST_F(InterfaceSound, ThePauseScreenAndItsSettingsClickWhileTheGameStandsStill) {
    Tap("StartButton");
    game->Step(5);
    Tap("PauseButton");
    ASSERT_TRUE(game->audio.paused) << "the game's sound stands still under the pause screen";
    game->audio.Clear();

    Tap("SettingsButton");
    EXPECT_EQ(Buttons(), 1);
    Tap("ReducedMotionToggle");
    Tap("MusicToggle");
    EXPECT_EQ(Switches(), 2);
    Tap("SettingsCloseButton");
    Tap("ResumeButton");
    EXPECT_EQ(Buttons(), 3);
    EXPECT_FALSE(game->audio.paused);
}

// Opening the panel sets its switches from the saves (reduced motion and full screen are
// off at first, against the switches' own default): that is the button's one click, and
// no switch's. The panel's vibration switch also moves the start screen's: one click.
TEST_F(InterfaceSound, OpeningTheSettingsClicksOnceAndEachFlipOnce) {
    game->audio.Clear();
    Tap("SettingsButton");
    EXPECT_EQ(Buttons(), 1);
    EXPECT_EQ(Switches(), 0);
    Tap("SettingsVibrationToggle");
    EXPECT_EQ(Switches(), 1);
    Tap("SettingsCloseButton");
    Tap("SettingsButton");
    EXPECT_EQ(Buttons(), 3);
    EXPECT_EQ(Switches(), 1);
}

}  // namespace
