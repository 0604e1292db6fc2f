// SPDX-License-Identifier: MIT
// The cards as the player sees them over each other: rows close up round a hidden button.
#include <gtest/gtest.h>

#include <memory>

#include "app/AssembledGame.h"
#include "app/screens/PauseMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using testing_support::AssembledGame;

float Y(const engine::SceneObject& o) { return o.GetComponent<engine::RectTransform>()->AnchoredPosition().y; }

// Outside play the pause screen has no Restart, and Settings and Quit move up into its
// place; in play the four stand as built.
TEST(Cards, ThePauseScreensButtonsCloseUpRoundAHiddenRestart) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs);
    game.Launch();
    game.Step(3);
    engine::SceneObject& pauseScreen = game.Object("PauseScreen");
    const auto button = [&](const char* name) -> engine::SceneObject& { return *pauseScreen.FindChild("Card")->FindChild(name); };
    const float resume = Y(button("ResumeButton")), restart = Y(button("RestartButton")),
                settings = Y(button("SettingsButton"));

    game.world->pause->Open();
    game.Step();
    ASSERT_FALSE(button("RestartButton").ActiveSelf());
    EXPECT_FLOAT_EQ(Y(button("ResumeButton")), resume);
    EXPECT_FLOAT_EQ(Y(button("SettingsButton")), restart);
    EXPECT_FLOAT_EQ(Y(button("QuitButton")), settings);
    game.world->pause->Close();
    game.Step();

    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step(5);
    game.world->pause->Open();
    game.Step();
    ASSERT_TRUE(button("RestartButton").ActiveSelf());
    EXPECT_FLOAT_EQ(Y(button("RestartButton")), restart);
    EXPECT_FLOAT_EQ(Y(button("SettingsButton")), settings);
}

// Every card hides what lies under it: none lets another card's words show through.
TEST(Cards, EveryCardIsOpaque) {
    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs);
    int cards = 0;
    for (const auto& object : game.scene.Objects())
        if (object->Name() == "Card")
            if (const auto* image = object->GetComponent<engine::Image>()) {
                ++cards;
                EXPECT_FLOAT_EQ(image->Color().a, 1.0f) << "a card under " << object->Parent()->Name();
            }
    EXPECT_GE(cards, 6);
}

}  // namespace
