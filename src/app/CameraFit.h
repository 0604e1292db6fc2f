// SPDX-License-Identifier: MIT
// The camera's field of view fitted to the screen's shape: the whole width of the track at
// the ball's row, the way ahead clear of the HUD and room under the resting ball.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace app {

// What the picture must hold, in the terms of the camera rig: the camera stands `height`
// above the ball's centre and `distance` behind it at rest, turned about `tilt` degrees
// down (up to `tiltRange` either way), and falls `lag` further behind while the ball rolls
// at its fastest (fever's speed).
// Note: the track's width is fitted for the nearest the camera comes (see `approach`).
struct CameraFitSettings {
    float height = 12.0f;
    float distance = 3.0f;
    float tilt = 60.0f;
    float tiltRange = 10.0f;
    float lag = 6.0f;
    // How much nearer than at rest the camera can come: a ball stopped by a hazard steps
    // back to the row before the hazard's (up to one and a half rows) after the camera has
    // caught up with it.
    float approach = 1.5f;
    // Share of the screen's width left clear on either side of the track at the ball's row.
    float margin = 0.03f;
    // Rows ahead of the ball kept in the picture, below the HUD, at the fastest.
    float rowsAhead = 10.0f;
    // Share of the screen's height left under the resting ball.
    float ballRoom = 0.1f;
};

// Shares of the screen's width (left, right) and height (top, bottom) that the HUD and the
// screen's insets cover along each edge: the picture's own contents stay clear of them.
struct ScreenEdges {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The track as the fit and the readability figures see it: the ball's row of cells, from
// the ground up to a wall's top, across the track's whole width.
struct TrackRow {
    static constexpr float HalfWidth = 4.0f;
    static constexpr float Top = 0.72f;
};

// The smallest vertical field of view, in degrees, whose picture at this width / height
// aspect holds what the settings ask for clear of the covered edges, for the camera turned
// `tilt` degrees down. A symmetric view: the ball stays on the track's middle line.
float FittedFieldOfView(const CameraFitSettings& settings, float tilt, float aspect, const ScreenEdges& covered);

// The view fitted to a screen: the tilt within the settings' range whose fitted field of
// view is the narrowest (the nearest to the settings' tilt among equals), and that view.
// Turning the camera about its own place changes nothing it can see past the bricks, only
// where the picture's edges fall.
struct FittedView {
    float tilt = 60.0f;
    float fieldOfView = 60.0f;
};
FittedView FitView(const CameraFitSettings& settings, float aspect, const ScreenEdges& covered);

// The track's margins at the row under the ball, as shares of the picture's width (left,
// right): from the picture's edge to the outermost point of the row. Negative where the
// row reaches past the edge.
glm::vec2 TrackMargins(const engine::Camera& camera, float aspect, const glm::vec3& ballPosition);

// Where the top of the resting ball's rim shows, as a share of the picture's height from
// its bottom, for a view.
float RestingBallTop(const CameraFitSettings& settings, const FittedView& view);

// Keeps the camera's field of view fitted to the screen: on the first frame and whenever
// the screen's size or the covered edges change.
class CameraFit : public engine::Component {
public:
    engine::Camera* _camera = nullptr;
    CameraFitSettings _settings;
    // What covers the screen's edges now (the HUD's layout and the screen's insets); none:
    // nothing does.
    std::function<ScreenEdges()> _covered;

    void Start() override { Fit(); }
    void Tick() override { Fit(); }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    // The view last set.
    const FittedView& View() const { return _view; }
    float FieldOfView() const { return _view.fieldOfView; }
    // Fits the view now if the screen changed since the last fit, or at once when told
    // that what covers the edges may have changed.
    void Fit(bool coveredChanged = false);

private:
    glm::vec2 _screen{0.0f};
    ScreenEdges _edges{-1.0f, -1.0f, -1.0f, -1.0f};
    FittedView _view;
};

}  // namespace app
