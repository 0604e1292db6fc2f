// SPDX-License-Identifier: MIT
// The view the scene is drawn from: background colour, perspective and placement.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "engine/render/RenderComponent.h"
#include "engine/render/SightFade.h"

namespace engine {

class Scene;
class Transform;

// A perspective camera looking along its object's +z with +y up (world +x appears to the
// right). The screen is cleared to the background colour before the scene is drawn.
class Camera : public RenderComponent {
public:
    // Tag that marks the main camera.
    static constexpr std::string_view MainCameraTag = "MainCamera";

    Camera() = default;

    // The main camera: the first enabled camera (creation order) on an active object
    // tagged MainCameraTag; if none is tagged, the first enabled camera on an active
    // object; nullptr if there is none.
    // Note: walks the scene; callers keep the result (it also works before the scene runs
    // and while components are still waking).
    static Camera* Main(const Scene& scene);

    // Colour the screen is cleared to, RGBA in 0..1.
    const glm::vec4& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }

    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Distances of the near and far clipping planes.
    float NearClip() const { return _near; }
    void SetNearClip(float distance) { _near = distance; }
    float FarClip() const { return _far; }
    void SetFarClip(float distance) { _far = distance; }

    // Fog: the scene fades into the background colour from `FogStart` to full at `FogEnd`.
    // The distance is the depth in front of the camera; with a focus it is how far a point
    // lies beyond the focus along the camera's view turned level (for a camera following
    // a ball along a track, how far ahead of the ball).
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    void SetFog(float start, float end) {
        _fogStart = start;
        _fogEnd = end;
    }
    const Transform* FogFocus() const { return _fogFocus; }
    void SetFogFocus(const Transform* focus) { _fogFocus = focus; }
    // The fog distance of world points as a plane (normal, offset): distance = dot(n, p) + w.
    glm::vec4 FogPlane() const;

    // What the camera keeps in sight: renderers that fade in sight (MeshRenderer::
    // SetFadesInSight) are drawn see-through where they come between the camera and the
    // target's position, or come near the camera (see SightFade). No target: none fade.
    const Transform* SightTarget() const { return _sightTarget; }
    const SightFade& Fade() const { return _sightFade; }
    void SetSightFade(const Transform* target, const SightFade& fade) {
        _sightTarget = target;
        _sightFade = fade;
    }

    // OpenGL-style projection (clip z in −1..1) for a width / height aspect ratio.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // World to view space: the inverse of the object's world placement (scale ignored),
    // turned so that the camera's +z becomes the view's −z.
    // Note: this mirrors the handedness, so triangles wound counter-clockwise in the
    // world appear clockwise on screen; the backend sets its front face accordingly.
    glm::mat4 ViewMatrix() const;
    // A world point in viewport coordinates: x, y in 0..1 from the bottom left, z the
    // distance in front of the camera (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _fogStart = 14.0f;
    float _fogEnd = 30.0f;
    const Transform* _fogFocus = nullptr;
    const Transform* _sightTarget = nullptr;
    SightFade _sightFade;
};

}  // namespace engine
