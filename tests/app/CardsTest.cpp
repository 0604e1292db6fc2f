// SPDX-License-Identifier: MIT
// The cards as the player sees them over each other: rows close up round a hidden button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "app/AssembledGame.h"
#include "app/screens/PauseMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

// Relative luminance of an sRGB colour, and the contrast of two, as readability guides
// count them.
double Luminance(glm::vec3 c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(glm::vec3 a, glm::vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The tagline reads at 4.5 : 1 or better over whatever lies behind its band: the brightest
// wall there could be (white), the darkest (black), and the start screen's veil.
TEST(Cards, TheTaglineReadsOverAnyWall) {
    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs);
    const glm::vec4 text = game.Object("Tagline").GetComponent<engine::Text>()->Color();
    const glm::vec4 band = game.Object("TaglineBand").GetComponent<engine::Image>()->Color();
    const glm::vec4 veil = game.Object("Veil").GetComponent<engine::Image>()->Color();
    for (const glm::vec3 wall : {glm::vec3(1.0f), glm::vec3(1.0f, 0.85f, 0.1f), glm::vec3(0.3f, 0.9f, 0.3f), glm::vec3(0.0f)}) {
        const glm::vec3 veiled = glm::mix(wall, glm::vec3(veil), veil.a);
        const glm::vec3 behind = glm::mix(veiled, glm::vec3(band), band.a);
        EXPECT_GE(Contrast(glm::vec3(text), behind), 4.5) << "over a wall of " << wall.r << " " << wall.g << " " << wall.b;
    }
}

}  // namespace
