// SPDX-License-Identifier: MIT
// The ball counts as hidden only where the picture really covers it: bricks drawn
// see-through in the way of the view let it show, until enough of them are stacked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/AssembledGame.h"
#include "app/SightMeter.h"
#include "app/CameraFit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/ObjectPool.h"

namespace {

using testing_support::AssembledGame;

class SightMeterInPlay : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    // A fresh game in play, the ball at rest at its start.
    void Start() {
        prefs.SetInt("DontShowPPPopup", 1);
        prefs.SetInt("CurrenLevelKey", 5);
        game = std::make_unique<AssembledGame>(prefs);
        game->Launch();
        ASSERT_TRUE(game->Tap("StartButton"));
        game->Step(3);
        ASSERT_TRUE(game->world->player->IsEnabled());
    }

    // Wall bricks borrowed from the pool and set on the line from the camera to the ball's
    // centre, at these fractions of the way; each drawn see-through or not.
    void BricksOnTheLine(const std::vector<float>& along, bool fade) {
        const glm::vec3 eye = game->world->camera->GetTransform().Position();
        const glm::vec3 ball = game->Ball();
        for (float t : along) {
            engine::SceneObject* brick = game->world->pool->Get("Wall");
            ASSERT_NE(brick, nullptr);
            brick->GetTransform().SetPosition(eye + (ball - eye) * t);
            brick->GetTransform().SetLocalScale(glm::vec3(0.25f));
            brick->GetComponent<engine::MeshRenderer>()->SetFadesInSight(fade ? engine::SightFadeReach::Outline
                                                                               : engine::SightFadeReach::None);
        }
    }

    // One sample of a fresh meter: whether it found the ball hidden.
    bool Hidden() {
        app::SightMeter meter(*game->world, 8.4f, 10.4f, 1);
        meter.AfterFrame();
        EXPECT_EQ(meter.Figures().playSamples, 1);
        return meter.Figures().ballHiddenSamples == 1;
    }
};

TEST_F(SightMeterInPlay, BallInSightThroughSeeThroughBricksAndHiddenByOpaqueOnesOrATallStack) {
    // How many see-through bricks, one behind the other, still let half the ball through.
    const float onLine = testing_support::GameData().Number("look.seeThroughOpacity");
    ASSERT_GT(onLine, 0.0f);
    const int letThrough = static_cast<int>(std::floor(std::log(0.5f) / std::log(1.0f - onLine)));
    const auto stack = [](int count) {
        std::vector<float> along;
        for (int i = 0; i < count; ++i) along.push_back(0.6f + 0.35f * static_cast<float>(i) / static_cast<float>(count));
        return along;
    };
    struct Case {
        const char* what;
        std::vector<float> along;
        bool fade;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing in the way", {}, true, false},
        {"one see-through brick", {0.8f}, true, false},
        {"one brick drawn as it stands", {0.8f}, false, true},
        {"as many see-through bricks as let half through", stack(letThrough), true, false},
        {"one more see-through brick", stack(letThrough + 1), true, true},
    };
    for (const Case& c : cases) {
        Start();
        BricksOnTheLine(c.along, c.fade);
        EXPECT_EQ(Hidden(), c.hidden) << c.what;
    }
}

// The track's margins are those of the picture on the screen as it is shaped: a view made
// for a 9:16 phone leaves room beside the track there and cuts the track on a narrower one.
TEST_F(SightMeterInPlay, TrackMarginsAreMeasuredOnTheScreensOwnShape) {
    Start();
    // The fit would widen the view for the narrow screen: keep one that suits 9:16.
    game->world->cameraFit->SetEnabled(false);
    auto* camera = game->world->camera->GetComponent<engine::Camera>();
    camera->SetFieldOfView(70.0f);
    struct Case {
        glm::vec2 screen;
        bool cut;
    };
    const Case cases[] = {{{1080.0f, 1920.0f}, false}, {{390.0f, 844.0f}, true}, {{1280.0f, 720.0f}, false}};
    for (const Case& c : cases) {
        game->scene.GetInput().SetScreenSize(c.screen);
        app::SightMeter meter(*game->world, 8.4f, 10.4f, 1);
        meter.AfterFrame();
        const float margin = meter.Figures().minTrackMarginShare;
        if (c.cut) EXPECT_LT(margin, 0.0f) << c.screen.x << " x " << c.screen.y;
        else EXPECT_GT(margin, 0.0f) << c.screen.x << " x " << c.screen.y;
    }
}

}  // namespace
