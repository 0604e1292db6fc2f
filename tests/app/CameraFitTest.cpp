// SPDX-License-Identifier: MIT
// The camera's fitted view on every screen shape, checked through the camera's own
// projection: the track's row whole between its margins, the way ahead below the HUD, the
// resting ball above the bottom; and no wider than it must be.
#include <gtest/gtest.h>

#include <memory>

#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "app/AssembledGame.h"
#include "app/CameraFit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

using app::CameraFitSettings;
using app::ScreenEdges;

// A camera standing where the rig puts it, `back` behind a ball at z = 0 (the ball's centre
// half a unit up), turned and opened as the fit says.
struct Rig {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    Rig(const CameraFitSettings& s, float back, float tilt, float fov) {
        engine::SceneObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f + s.height, -back));
        o.GetTransform().SetLocalEulerAngles(glm::vec3(tilt, 0.0f, 0.0f));
        camera = &o.AddComponent<engine::Camera>();
        camera->SetFieldOfView(fov);
    }
    // Where a world point lands, in normalised device coordinates (−1..1, y up).
    glm::vec2 Ndc(const glm::vec3& p, float aspect) const {
        const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(p, 1.0f);
        return glm::vec2(clip) / clip.w;
    }
};

struct Shape {
    const char* what;
    float aspect;
    ScreenEdges covered;
};

// What the fitted view must hold, with a small tolerance; `slack` loosens every bound by
// that share (to show that a narrower view breaks one of them).
bool Holds(const CameraFitSettings& s, const Shape& shape, float tilt, float fov, float slack, std::string& why) {
    constexpr float eps = 1e-4f;
    const float side = s.margin + std::max(shape.covered.left, shape.covered.right) - slack;
    // The track's row under the ball with the camera at its nearest.
    const Rig nearest(s, s.distance - s.approach, tilt, fov);
    const glm::vec2 margins = app::TrackMargins(*nearest.camera, shape.aspect, glm::vec3(0.0f, 0.5f, 0.0f));
    if (margins.x < side - eps || margins.y < side - eps) {
        why = "track margins " + std::to_string(margins.x) + ", " + std::to_string(margins.y);
        return false;
    }
    // The rows ahead of a ball at its fastest, at a wall's height, below the covered top.
    const Rig rolling(s, s.distance + s.lag, tilt, fov);
    const float ahead = rolling.Ndc(glm::vec3(0.0f, 0.72f, s.rowsAhead), shape.aspect).y;
    if (ahead > 1.0f - 2.0f * (shape.covered.top - slack) + eps) {
        why = "the way ahead reaches " + std::to_string(ahead);
        return false;
    }
    // The resting ball's rim, with the room left under it.
    const Rig resting(s, s.distance, tilt, fov);
    const float ball = resting.Ndc(glm::vec3(0.0f, 0.5f - 0.57f, 0.0f), shape.aspect).y;
    if (ball < -1.0f + 2.0f * (shape.covered.bottom + s.ballRoom - slack) - eps) {
        why = "the ball's rim at " + std::to_string(ball);
        return false;
    }
    return true;
}

TEST(CameraFit, HoldsTheTrackTheWayAheadAndTheBallOnEveryShapeAndNoWiderThanThat) {
    CameraFitSettings s;
    s.margin = 0.022f;
    s.rowsAhead = 10.0f;
    s.ballRoom = 0.1f;
    const Shape shapes[] = {
        {"9:21 portrait", 9.0f / 21.0f, {}},
        {"390 x 844 with a HUD band and insets", 390.0f / 844.0f, {0.0f, 0.2f, 0.0f, 0.04f}},
        {"9:16 with a HUD band", 9.0f / 16.0f, {0.0f, 0.16f, 0.0f, 0.0f}},
        {"tablet 820 x 1180", 820.0f / 1180.0f, {0.0f, 0.12f, 0.0f, 0.0f}},
        {"square", 1.0f, {}},
        {"16:9 landscape, HUD at the sides", 16.0f / 9.0f, {0.2f, 0.0f, 0.2f, 0.0f}},
        {"844 x 390 with a notch on the left", 844.0f / 390.0f, {0.25f, 0.0f, 0.18f, 0.05f}},
    };
    for (const Shape& shape : shapes) {
        const app::FittedView view = app::FitView(s, shape.aspect, shape.covered);
        std::string why;
        EXPECT_TRUE(Holds(s, shape, view.tilt, view.fieldOfView, 0.0f, why))
            << shape.what << " at " << view.fieldOfView << "°, tilted " << view.tilt << "°: " << why;
        EXPECT_LE(std::abs(view.tilt - s.tilt), s.tiltRange + 1e-3f) << shape.what;
        // A view a degree narrower loses one of them, even with a little slack, at that tilt
        // and at the tilts beside it.
        for (const float turn : {-1.0f, 0.0f, 1.0f})
            EXPECT_FALSE(Holds(s, shape, view.tilt + turn, view.fieldOfView - 1.0f, 0.002f, why))
                << shape.what << " at " << view.fieldOfView << "°, tilted " << view.tilt + turn
                << "°, is wider than it must be";
    }
}

TEST(CameraFit, NarrowerScreensAndADeeperHudWidenTheView) {
    const CameraFitSettings s;
    const float tall = app::FitView(s, 9.0f / 21.0f, {}).fieldOfView;
    const float phone = app::FitView(s, 9.0f / 16.0f, {}).fieldOfView;
    EXPECT_GT(tall, phone);
    EXPECT_GT(app::FitView(s, 16.0f / 9.0f, {0.0f, 0.3f, 0.0f, 0.0f}).fieldOfView,
              app::FitView(s, 16.0f / 9.0f, {}).fieldOfView);
    // Without room to turn, the tilt stays the settings' own.
    CameraFitSettings fixed = s;
    fixed.tiltRange = 0.0f;
    EXPECT_EQ(app::FitView(fixed, 16.0f / 9.0f, {}).tilt, s.tilt);
    // A HUD so deep it leaves nothing still gives a view, not a division by zero.
    const float all = app::FitView(s, 1.0f, {0.6f, 0.6f, 0.6f, 0.6f}).fieldOfView;
    EXPECT_GE(all, 20.0f);
    EXPECT_LE(all, 150.0f);
}

// In the assembled game the camera follows the screen: a resize refits it in the next frame.
TEST(CameraFit, TheGameRefitsTheCameraWhenTheScreenChangesShape) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    testing_support::AssembledGame game(prefs);
    game.Launch();
    const auto* camera = game.world->camera->GetComponent<engine::Camera>();
    const struct {
        glm::vec2 screen;
    } screens[] = {{{1080.0f, 1920.0f}}, {{390.0f, 844.0f}}, {{1280.0f, 720.0f}}, {{360.0f, 840.0f}}};
    for (const auto& c : screens) {
        game.scene.GetInput().SetScreenSize(c.screen);
        game.Step();
        const float aspect = c.screen.x / c.screen.y;
        const glm::vec2 margins = app::TrackMargins(*camera, aspect, game.Ball());
        EXPECT_GE(std::min(margins.x, margins.y), 0.02f) << c.screen.x << " x " << c.screen.y;
        EXPECT_FLOAT_EQ(camera->FieldOfView(), game.world->cameraFit->FieldOfView());
    }
}

}  // namespace
