// SPDX-License-Identifier: MIT
// The controls hint and the tutorial's controls line speak the scene data's words for the
// device the player used last.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/AssembledGame.h"
#include "app/KeyNavigation.h"
#include "app/SceneData.h"
#include "engine/Keys.h"
#include "support/ProgramRun.h"

namespace {

using engine::InputDevice;
using engine::Key;
using testing_support::AssembledGame;

// The text with the value of `key` (a whole line `key = "..."`) replaced.
std::string WithText(std::string text, const std::string& key, const std::string& value) {
    // The leading newline ties the match to the start of a line, so a longer key that merely ends
    // in this name is passed over. A key on the very first line of the text would not be found.
    const auto at = text.find("\n" + key + " = ");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    // The search starts one past the match because that match is itself a newline: starting at
    // `at` would give it back as the end and make the length below wrap round. On a last line
    // without a newline, `end` is npos and the replacement runs to the end of the text.
    const auto end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, key + " = \"" + value + "\"");
}

TEST(ControlHints, SpeakTheSceneDatasWordsForTheDeviceInUse) {
    const char* const devices[] = {"Mouse", "Touch", "Keyboard", "Gamepad"};
    std::string text = testing_support::ReadFile(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    for (const char* d : devices) {
        text = WithText(text, std::string("controlsHint") + d, std::string("hint for ") + d);
        // The doubled backslash writes the two characters \n into the data text, keeping the value
        // on one line as WithText needs. Parsing turns them into the line break expected below.
        text = WithText(text, std::string("tutorialControls") + d, std::string("TUTORIAL FOR\\n") + d);
    }
    app::SceneData data;
    app::ReadSceneData(app::ParseDataText(text, "scene.toml"), data);

    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs, {}, 1, data);
    game.Launch();
    app::KeyNavigation& navigation = *game.world->navigation;
    struct Step {
        std::function<void()> use;
        const char* device;
    };
    // The steps run in order on one running game, so each starts from the device before it. Mouse
    // comes back last to show that the words also return after a switch, not only at launch.
    const Step steps[] = {
        {[] {}, "Mouse"},  // before any input
        {[&] { navigation.PointerUsed(InputDevice::Touch); }, "Touch"},
        {[&] { navigation.KeyDown(Key::Down); navigation.KeyUp(Key::Down); }, "Keyboard"},
        {[&] { navigation.KeyDown(Key::PadDown); navigation.KeyUp(Key::PadDown); }, "Gamepad"},
        {[&] { navigation.PointerUsed(InputDevice::Mouse); }, "Mouse"},
    };
    for (const Step& s : steps) {
        s.use();
        game.Step();
        EXPECT_EQ(game.TextOf("ControlsHint"), std::string("hint for ") + s.device);
        EXPECT_EQ(game.TextOf("Controls"), std::string("TUTORIAL FOR\n") + s.device);
    }
}

// The shipped words, as the player reads them.
// A quick click on the start button, its press and release within one frame, starts the
// level and leaves the hint up; the player's next touch takes it away.
TEST(ControlHints, AQuickClickOnStartLeavesTheHintForTheNextTouch) {
    engine::Prefs prefs{std::filesystem::path{}};
    // With the privacy notice already marked as accepted, the start button can be clicked straight
    // after launch.
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs);
    game.Launch();
    game.Step(3);
    engine::Input& input = game.scene.GetInput();
    input.MoveTo(game.world->ui->ScreenCenterOf(game.Object("StartButton")));
    game.Step();
    // No frame is stepped between press and release, so the next Step meets both at once.
    input.Press();
    input.Release();
    game.Step();
    ASSERT_FALSE(game.Shown("StartButton")) << "the click started the level";
    const auto hintShown = [&] { return game.Object("ControlsHint").GetComponent<engine::Text>()->IsEnabled(); };
    EXPECT_TRUE(hintShown());
    // Ten more frames catch a hint that the starting click would take away late.
    game.Step(10);
    EXPECT_TRUE(hintShown());
    input.Press();
    // The hint must go while the press is still held, before the release.
    game.Step();
    EXPECT_FALSE(hintShown());
    input.Release();
}

TEST(ControlHints, TheShippedWordsNameEachDevicesControl) {
    const std::pair<const char*, const char*> shipped[] = {
        {"screens.controlsHintMouse", "Hold the mouse button to roll, release to stop"},
        {"screens.controlsHintTouch", "Hold your finger down to roll, lift it to stop"},
        {"screens.controlsHintKeyboard", "Hold Space to roll, release to stop"},
        {"screens.controlsHintGamepad", "Hold A to roll, release to stop"},
        {"screens.tutorialControlsMouse", "HOLD THE MOUSE BUTTON\nTO ROLL, RELEASE TO STOP"},
        {"screens.tutorialControlsTouch", "HOLD YOUR FINGER DOWN\nTO ROLL, LIFT IT TO STOP"},
        {"screens.tutorialControlsKeyboard", "HOLD SPACE TO ROLL\nRELEASE TO STOP"},
        {"screens.tutorialControlsGamepad", "HOLD A TO ROLL\nRELEASE TO STOP"},
    };
    for (const auto& [key, words] : shipped) EXPECT_EQ(testing_support::GameData().Text(key), words) << key;
}

}  // namespace
