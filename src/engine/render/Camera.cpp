// SPDX-License-Identifier: MIT
// Camera: finding the main one, projection and view matrices.
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Picks the camera to draw from and turns its object's placement into view, projection and fog
// values. The matrices are computed anew on each call, so they follow the transform without any
// cached state. WorldToViewportPoint chains both matrices, and enabling or disabling the component
// joins or leaves the render system.
Camera* Camera::Main(const Scene& scene) {
    Camera* firstUntagged = nullptr;
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (!camera || !camera->IsEnabled()) continue;
            if (object->CompareTag(MainCameraTag)) return camera;
            // Only remembered, because a tagged camera may still come later in the walk.
            if (!firstUntagged) firstUntagged = camera;
        }
    }
    return firstUntagged;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The camera looks along +z; GL views look along −z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::vec4 Camera::FogPlane() const {
    const Transform& t = GetTransform();
    glm::vec3 forward = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 from = t.Position();
    if (_fogFocus) {
        // Level, so that the fog lies across the track like the rows do.
        const glm::vec3 level(forward.x, 0.0f, forward.z);
        // Looking straight up or down leaves no level direction; normalising that near-zero vector
        // would give garbage, so the tilted forward stays.
        if (glm::length(level) > 1e-4f) forward = level;
        from = _fogFocus->Position();
    }
    // Unit length makes the plane measure real distance. With forward +z and a focus at z = 10 the
    // plane is (0, 0, 1, −10), so a point at z = 24 lies at 14.
    forward = glm::normalize(forward);
    return {forward, -glm::dot(forward, from)};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // w equals the depth in front of the camera, so behind it x and y come out flipped; check the
    // returned z before using them.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

void Camera::OnEnable() {
    if (RenderSystem* system = System()) system->Join(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = System()) system->Leave(*this);
}

}  // namespace engine
