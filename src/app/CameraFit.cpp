// SPDX-License-Identifier: MIT
// Fitting the camera's field of view to the screen's shape.
#include "app/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace app {

namespace {

// The ball's centre above the ground, and the reach of its dark rim.
constexpr float kBallCentre = 0.5f;
constexpr float kBallRim = 0.57f;

// The narrowest and widest views the fit gives: past these a picture is no use anyway.
constexpr float kLeastFov = 20.0f;
constexpr float kMostFov = 150.0f;

// The share of a picture's half that stays for its contents when `covered` of the whole
// is taken (a floor keeps a screen that is all HUD from dividing by nothing).
float Left(float covered) { return std::max(0.1f, 1.0f - 2.0f * covered); }

}  // namespace

float FittedFieldOfView(const CameraFitSettings& s, float tiltDegrees, float aspect, const ScreenEdges& covered) {
    const float tilt = glm::radians(tiltDegrees);
    const glm::vec3 forward(0.0f, -std::sin(tilt), std::cos(tilt));
    const glm::vec3 up(0.0f, std::cos(tilt), std::sin(tilt));
    // A point given from the resting camera: its sideways, upward and forward reach in the view.
    auto depth = [&](const glm::vec3& p) { return std::max(1e-3f, glm::dot(p, forward)); };
    const float eye = kBallCentre + s.height;

    // The row under the ball, across the whole width, must fit between the margins with the
    // camera at its nearest; the view is symmetric, so the wider of the two covered sides
    // counts for both.
    float across = 0.0f;
    const float nearest = s.distance - s.approach;
    for (const float y : {0.0f, TrackRow::Top})
        for (const float z : {nearest - 0.5f, nearest + 0.5f}) {
            const glm::vec3 p(TrackRow::HalfWidth, y - eye, z);
            across = std::max(across, p.x / depth(p));
        }
    const float side = s.margin + std::max(covered.left, covered.right);
    float tanHalf = across / (std::max(0.01f, aspect) * Left(side));

    // The way ahead at the top speed stays below what covers the top.
    const glm::vec3 ahead(0.0f, TrackRow::Top - eye, s.distance + s.lag + s.rowsAhead);
    tanHalf = std::max(tanHalf, glm::dot(ahead, up) / depth(ahead) / Left(covered.top));

    // The resting ball stays clear of the bottom, with room under it.
    const glm::vec3 ball(0.0f, -s.height - kBallRim, s.distance);
    tanHalf = std::max(tanHalf, -glm::dot(ball, up) / depth(ball) / Left(covered.bottom + s.ballRoom));

    return std::clamp(glm::degrees(2.0f * std::atan(tanHalf)), kLeastFov, kMostFov);
}

glm::vec2 TrackMargins(const engine::Camera& camera, float aspect, const glm::vec3& ballPosition) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    glm::vec2 margins(1.0f);
    for (const float x : {-TrackRow::HalfWidth, TrackRow::HalfWidth})
        for (const float y : {0.0f, TrackRow::Top})
            for (const float dz : {-0.5f, 0.5f}) {
                const glm::vec4 clip = viewProjection * glm::vec4(x, y, ballPosition.z + dz, 1.0f);
                // Behind the camera: the row reaches out of the picture altogether.
                const float ndc = clip.w > 1e-4f ? clip.x / clip.w : (x < 0.0f ? -1e3f : 1e3f);
                if (x < 0.0f) margins.x = std::min(margins.x, 0.5f * (ndc + 1.0f));
                else margins.y = std::min(margins.y, 0.5f * (1.0f - ndc));
            }
    return margins;
}

FittedView FitView(const CameraFitSettings& s, float aspect, const ScreenEdges& covered) {
    // Out from the settings' tilt both ways, a quarter of a degree at a time: a narrower
    // view wins, an equal one farther out does not.
    FittedView best{s.tilt, FittedFieldOfView(s, s.tilt, aspect, covered)};
    for (float turn = 0.25f; turn <= s.tiltRange + 1e-4f; turn += 0.25f)
        for (const float tilt : {s.tilt - turn, s.tilt + turn}) {
            const float fov = FittedFieldOfView(s, tilt, aspect, covered);
            if (fov < best.fieldOfView - 0.01f) best = FittedView{tilt, fov};
        }
    return best;
}

float RestingBallTop(const CameraFitSettings& s, const FittedView& view) {
    const float tilt = glm::radians(view.tilt);
    const float fieldOfView = view.fieldOfView;
    const glm::vec3 forward(0.0f, -std::sin(tilt), std::cos(tilt));
    const glm::vec3 up(0.0f, std::cos(tilt), std::sin(tilt));
    const glm::vec3 top(0.0f, kBallRim - s.height, s.distance);
    const float ndc = glm::dot(top, up) / glm::dot(top, forward) / std::tan(glm::radians(0.5f * fieldOfView));
    return 0.5f * (ndc + 1.0f);
}

void CameraFit::Fit(bool coveredChanged) {
    if (!_camera) return;
    const glm::vec2 screen = GetScene().GetInput().ScreenSize();
    // What covers the edges is only asked for when something may have moved.
    if (screen == _screen && !coveredChanged) return;
    const ScreenEdges edges = _covered ? _covered() : ScreenEdges{};
    if (screen == _screen && edges.left == _edges.left && edges.top == _edges.top && edges.right == _edges.right &&
        edges.bottom == _edges.bottom)
        return;
    _screen = screen;
    _edges = edges;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    _view = FitView(_settings, aspect, edges);
    _camera->SetFieldOfView(_view.fieldOfView);
    _camera->GetTransform().SetLocalEulerAngles(glm::vec3(_view.tilt, 0.0f, 0.0f));
    char line[160];
    std::snprintf(line, sizeof line, "camera: %.0f x %.0f pixels, field of view %.2f degrees at a tilt of %.2f", screen.x,
                  screen.y, _view.fieldOfView, _view.tilt);
    engine::Log::Info(line);
}

}  // namespace app
