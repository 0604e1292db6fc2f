// SPDX-License-Identifier: MIT
// The screens on phones held either way, a tablet and a desktop window, with the insets a
// phone's notch and home bar take: every text and control inside the safe area, touch
// targets a finger can hit, the start button clear of the ball, cards whole on a short screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AssembledGame.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/ScreenLayout.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using testing_support::AssembledGame;

struct Shape {
    const char* what;
    glm::vec2 screen;
    glm::vec4 insets;  // left, top, right, bottom
};

const Shape kShapes[] = {
    {"phone upright", {390.0f, 844.0f}, {0.0f, 47.0f, 0.0f, 34.0f}},
    {"phone on its side", {844.0f, 390.0f}, {47.0f, 0.0f, 47.0f, 21.0f}},
    {"small phone", {360.0f, 780.0f}, {0.0f, 24.0f, 0.0f, 0.0f}},
    {"tablet", {820.0f, 1180.0f}, {0.0f, 24.0f, 0.0f, 20.0f}},
    {"desktop window", {1280.0f, 720.0f}, {}},
};

class ScreenLayoutOnShapes : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    void Launch(const Shape& shape) {
        prefs.SetInt("DontShowPPPopup", 1);
        game = std::make_unique<AssembledGame>(prefs);
        game->scene.GetInput().SetScreenSize(shape.screen);
        game->scene.GetInput().SetSafeInsets(shape.insets);
        game->Launch();
        game->Step();
    }

    // Every text and control shown on the canvas, with its rectangle in window pixels.
    void ExpectInsideSafeArea(const Shape& shape, const std::string& when) {
        const glm::vec2 low(shape.insets.x, shape.insets.y);
        const glm::vec2 high = shape.screen - glm::vec2(shape.insets.z, shape.insets.w);
        int seen = 0;
        for (const auto& object : game->scene.Objects()) {
            if (!object->ActiveInHierarchy() || !engine::RectTransform::CanvasOf(*object)) continue;
            const auto* text = object->GetComponent<engine::Text>();
            const bool control = object->GetComponent<engine::Selectable>() != nullptr;
            if (!control && !(text && text->IsEnabled() && !text->GetText().empty())) continue;
            ++seen;
            const engine::UiRect r = engine::RectTransform::ScreenRectOf(*object);
            EXPECT_TRUE(r.min.x >= low.x - 0.5f && r.min.y >= low.y - 0.5f && r.max.x <= high.x + 0.5f &&
                        r.max.y <= high.y + 0.5f)
                << shape.what << ", " << when << ": " << object->Name() << " at (" << r.min.x << ", " << r.min.y
                << ")-(" << r.max.x << ", " << r.max.y << ")";
        }
        EXPECT_GT(seen, 2) << shape.what << ", " << when;
    }

    // A finger 22 points off the control's centre, in each direction, still presses it.
    void ExpectFingerSized(const Shape& shape, const char* name) {
        engine::SceneObject& o = game->Object(name);
        const auto* control = o.GetComponent<engine::Selectable>();
        const glm::vec2 centre = engine::RectTransform::ScreenRectOf(o).Center();
        const float reach = 22.0f * game->scene.GetInput().PixelsPerPoint();
        for (const glm::vec2 off : {glm::vec2(reach, 0.0f), glm::vec2(-reach, 0.0f), glm::vec2(0.0f, reach),
                                    glm::vec2(0.0f, -reach)})
            EXPECT_EQ(game->world->ui->Pick(centre + off), control)
                << shape.what << ": " << name << " missed " << off.x << ", " << off.y << " off its centre";
    }
};

TEST_F(ScreenLayoutOnShapes, TextsAndControlsKeepInsideTheSafeAreaAndAreFingerSized) {
    for (const Shape& shape : kShapes) {
        Launch(shape);
        ExpectInsideSafeArea(shape, "start screen");
        for (const char* name : {"StartButton", "SettingsButton", "VibrationToggle"}) ExpectFingerSized(shape, name);

        ASSERT_TRUE(game->Tap("StartButton")) << shape.what;
        game->Step(3);
        ExpectInsideSafeArea(shape, "in play");
        ExpectFingerSized(shape, "PauseButton");

        // The pause screen's card fits a short screen whole, and its buttons stay hittable.
        game->world->pause->Open();
        game->Step(2);
        ExpectInsideSafeArea(shape, "paused");
        ExpectFingerSized(shape, "ResumeButton");
    }
}

TEST_F(ScreenLayoutOnShapes, TheStartButtonStandsAboveTheRestingBall) {
    for (const Shape& shape : kShapes) {
        Launch(shape);
        const auto* camera = game->world->camera->GetComponent<engine::Camera>();
        const float aspect = shape.screen.x / shape.screen.y;
        // The ball's rim at its top, in window pixels (y down).
        const glm::vec3 top = camera->WorldToViewportPoint(game->Ball() + glm::vec3(0.0f, 0.57f, 0.0f), aspect);
        const float ballTopY = (1.0f - top.y) * shape.screen.y;
        const engine::UiRect button = engine::RectTransform::ScreenRectOf(game->Object("StartButton"));
        EXPECT_LT(button.max.y, ballTopY) << shape.what << ": the button reaches down to " << button.max.y
                                          << ", the ball's top is at " << ballTopY;
        // Near it, not far up the screen.
        EXPECT_GT(button.max.y, ballTopY - 0.2f * shape.screen.y) << shape.what;
    }
}

// Upright, the HUD lays a band over the top and the camera keeps the way ahead below it;
// on its side the HUD keeps to the corners and covers no band.
TEST_F(ScreenLayoutOnShapes, TheHudCoversATopBandOnlyUpright) {
    for (const Shape& shape : kShapes) {
        Launch(shape);
        const app::ScreenEdges covered = game->world->layout->Covered();
        const bool upright = shape.screen.y > shape.screen.x;
        EXPECT_EQ(game->world->layout->Landscape(), !upright) << shape.what;
        const float inset = shape.insets.y / shape.screen.y;
        if (upright) {
            const engine::UiRect score = engine::RectTransform::ScreenRectOf(game->Object("ScoreText"));
            EXPECT_FLOAT_EQ(covered.top, score.max.y / shape.screen.y) << shape.what;
            EXPECT_GT(covered.top, inset) << shape.what;
        } else {
            EXPECT_FLOAT_EQ(covered.top, inset) << shape.what;
        }
    }
}

}  // namespace
