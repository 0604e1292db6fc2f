// SPDX-License-Identifier: MIT
// The scene's main camera, looked up once and kept.
#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

// Hands out the main camera without walking the scene each time.
class CameraProvider {
public:
    CameraProvider() = delete;

    // The scene's main camera, taken on the first call that finds one and never looked
    // up again; nullptr while the scene has no camera.
    // Note: the kept camera is forgotten when its object goes away (at the latest with
    // its scene), so a later scene takes its own.
    static engine::Camera* mainCamera(const engine::Scene& scene);
};

}  // namespace game
