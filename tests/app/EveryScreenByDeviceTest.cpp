// SPDX-License-Identifier: MIT
// Every screen driven by one device alone, from the first launch to the second level: by
// keys only, by gamepad buttons only and by taps only; and the settings kept across
// launches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AssembledGame.h"
#include "app/KeyNavigation.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/SettingsPanel.h"
#include "engine/Keys.h"
#include "engine/ui/Toggle.h"
#include "game/ball/CameraShake.h"
#include "game/screens/ScoreManager.h"
#include "game/session/LevelManager.h"

namespace {

using engine::Key;
using testing_support::AssembledGame;

// One device: how it presses the main button of a screen, opens and closes the pause
// screen, and holds the ball.
struct Device {
    const char* name;
    std::function<void(AssembledGame&)> pressMain;
    std::function<void(AssembledGame&)> pause;
    std::function<void(AssembledGame&)> resume;
    std::function<void(AssembledGame&, bool)> hold;
};

void Stroke(AssembledGame& g, Key key) {
    g.world->navigation->KeyDown(key);
    g.world->navigation->KeyUp(key);
}

const Device kDevices[] = {
    {"Keys", [](AssembledGame& g) { Stroke(g, Key::Return); }, [](AssembledGame& g) { Stroke(g, Key::Escape); },
     [](AssembledGame& g) { Stroke(g, Key::Return); },
     [](AssembledGame& g, bool down) {
         if (down) g.world->navigation->KeyDown(Key::Space);
         else g.world->navigation->KeyUp(Key::Space);
     }},
    {"Gamepad", [](AssembledGame& g) { Stroke(g, Key::PadA); }, [](AssembledGame& g) { Stroke(g, Key::PadStart); },
     [](AssembledGame& g) { Stroke(g, Key::PadA); },
     [](AssembledGame& g, bool down) {
         if (down) g.world->navigation->KeyDown(Key::PadA);
         else g.world->navigation->KeyUp(Key::PadA);
     }},
    {"Taps", nullptr, [](AssembledGame& g) { ASSERT_TRUE(g.Tap("PauseButton")); },
     [](AssembledGame& g) { ASSERT_TRUE(g.Tap("ResumeButton")); },
     [](AssembledGame& g, bool down) {
         if (down) g.Press();
         else g.Release();
     }},
};

class EveryScreenBy : public ::testing::TestWithParam<Device> {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    // The device's main button, or for a finger the named one.
    void Main(const char* tapName) {
        if (GetParam().pressMain) GetParam().pressMain(*game);
        else ASSERT_TRUE(game->Tap(tapName)) << tapName;
        game->Step(2);
    }
};

TEST_P(EveryScreenBy, FromTheFirstLaunchToTheSecondLevel) {
    const Device& device = GetParam();
    game = std::make_unique<AssembledGame>(prefs, app::AdsSetting{app::AdsSetting::Mode::Never});
    game->Launch();
    game->Step(2);

    // The privacy notice, then the start screen.
    ASSERT_TRUE(game->Shown("PrivacyOkButton"));
    Main("PrivacyOkButton");
    EXPECT_FALSE(game->Shown("PrivacyOkButton"));
    EXPECT_EQ(prefs.GetInt("DontShowPPPopup", 0), 1);
    ASSERT_TRUE(game->Shown("StartButton"));
    Main("StartButton");
    ASSERT_FALSE(game->Shown("StartButton"));
    ASSERT_TRUE(game->world->player->IsEnabled());

    // A short roll, then the pause screen: the world stands still under it.
    device.hold(*game, true);
    game->Simulate(0.5f);
    device.hold(*game, false);
    game->Step(3);
    const float rolled = game->Ball().z;
    device.pause(*game);
    game->Step(2);
    ASSERT_TRUE(game->world->pause->IsOpen());
    EXPECT_TRUE(game->Shown("RestartButton")) << "a level is in play";
    const std::int64_t frames = game->scene.GetTime().FrameCount();
    game->Step(30);
    EXPECT_EQ(game->scene.GetTime().FrameCount(), frames);
    EXPECT_FLOAT_EQ(game->Ball().z, rolled);
    device.resume(*game);
    game->Step(2);
    ASSERT_FALSE(game->world->pause->IsOpen());
    EXPECT_GT(game->scene.GetTime().FrameCount(), frames);

    // The first level, steered with the device's own hold, to its level-complete screen.
    game->SteerWith([&](bool down) { device.hold(*game, down); });
    game->Steer(true);
    ASSERT_TRUE(game->RunUntil([&] { return game->finishes > 0; }, 90.0f)) << "the ball never finished";
    game->Steer(false);
    ASSERT_TRUE(game->RunUntil([&] { return game->Shown("NextLevelButton"); }, 10.0f));
    game->Step();
    EXPECT_FALSE(game->Object("ScoreText").GetComponent<engine::Text>()->IsEnabled())
        << "the HUD's score hides while the screen shows it";
    EXPECT_EQ(game->TextOf("LevelScoreValue"), std::to_string(game->world->score->GetScore()));
    EXPECT_TRUE(game->Shown("LevelNewBestMark")) << "a first run is above a best of 0";

    // The next level starts and is in play.
    Main("NextLevelButton");
    EXPECT_FALSE(game->Shown("NextLevelButton"));
    EXPECT_EQ(game->world->levelManager->CurrentLevelIndex(), 1);
    game->Simulate(1.0f);
    EXPECT_TRUE(game->world->player->IsEnabled());
    EXPECT_EQ(game->levelUps, 1);
    EXPECT_EQ(game->finalDeaths, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryScreenBy, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, EverySwitchIsKeptAcrossLaunchesAndTakesEffect) {
    engine::Prefs prefs{std::filesystem::path{}};
    {
        AssembledGame game(prefs);
        game.Launch();
        game.Tap("PrivacyOkButton");
        game.Step();
        // A fresh install: everything on but reduced motion and full screen.
        ASSERT_TRUE(game.Tap("SettingsButton"));
        game.Step();
        ASSERT_TRUE(game.Shown("SettingsPanel"));
        const std::pair<const char*, bool> fresh[] = {{"SettingsVibrationToggle", true}, {"SoundToggle", true},
                                                      {"MusicToggle", true},            {"ReducedMotionToggle", false},
                                                      {"FullscreenToggle", false}};
        for (const auto& [name, on] : fresh) EXPECT_EQ(game.Object(name).GetComponent<engine::Toggle>()->IsOn(), on) << name;
        EXPECT_FALSE(game.world->cameraShake->_still);
        for (const auto& [name, on] : fresh) ASSERT_TRUE(game.Tap(name)) << name;
        game.Step();
        EXPECT_TRUE(game.world->cameraShake->_still) << "reduced motion takes effect at once";
        // Escape closes the panel and leaves the start screen.
        game.world->navigation->KeyDown(Key::Escape);
        game.Step();
        EXPECT_FALSE(game.Shown("SettingsPanel"));
        EXPECT_TRUE(game.Shown("StartButton"));
        EXPECT_FALSE(game.world->pause->IsOpen());
    }
    const std::pair<const char*, int> stored[] = {{"IsVibrationOn", 0}, {"IsSoundOn", 0}, {"IsMusicOn", 0},
                                                  {"IsReducedMotionOn", 1}, {"IsFullscreenOn", 1}};
    for (const auto& [key, value] : stored) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;

    // The next launch reads them back.
    AssembledGame again(prefs);
    again.Launch();
    again.Step();
    EXPECT_TRUE(again.world->cameraShake->_still);
    EXPECT_FALSE(again.Object("VibrationToggle").GetComponent<engine::Toggle>()->IsOn());
    ASSERT_TRUE(again.Tap("SettingsButton"));
    again.Step();
    for (const char* name : {"SettingsVibrationToggle", "SoundToggle", "MusicToggle"})
        EXPECT_FALSE(again.Object(name).GetComponent<engine::Toggle>()->IsOn()) << name;
    for (const char* name : {"ReducedMotionToggle", "FullscreenToggle"})
        EXPECT_TRUE(again.Object(name).GetComponent<engine::Toggle>()->IsOn()) << name;
}

TEST(PauseScreen, RestartIsOfferedOnlyWhileALevelIsInPlay) {
    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs);
    game.Launch();
    game.Tap("PrivacyOkButton");
    game.Step();
    // On the start screen: resume, settings and quit, no restart.
    game.world->navigation->KeyDown(Key::Escape);
    game.Step();
    ASSERT_TRUE(game.world->pause->IsOpen());
    EXPECT_TRUE(game.Shown("ResumeButton"));
    EXPECT_TRUE(game.Shown("QuitButton"));
    EXPECT_FALSE(game.Shown("RestartButton"));
    game.world->navigation->KeyDown(Key::Escape);
    game.Step();
    EXPECT_FALSE(game.world->pause->IsOpen());
    // In play it is there, and Quit ends the program.
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step(3);
    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step();
    EXPECT_TRUE(game.Shown("RestartButton"));
    ASSERT_TRUE(game.Tap("QuitButton"));
    EXPECT_TRUE(game.scene.QuitRequested());
}

TEST(PauseButton, ItsPressIsNotAPressForTheBall) {
    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs);
    game.Launch();
    game.Tap("PrivacyOkButton");
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step(3);
    const float z = game.Ball().z;
    // A finger on the pause button, held for a while, then lifted on it.
    engine::Input& input = game.scene.GetInput();
    input.MoveTo(game.world->ui->ScreenCenterOf(game.Object("PauseButton")));
    input.Press();
    game.Step(20);
    EXPECT_FLOAT_EQ(game.Ball().z, z) << "the ball rolled under the pause button";
    input.Release();
    game.Step(2);
    EXPECT_TRUE(game.world->pause->IsOpen());
}

}  // namespace
