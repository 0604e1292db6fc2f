// SPDX-License-Identifier: MIT
// What a drawing backend implements: draw one frame from the render system's lists.
#pragma once

namespace engine {

class Camera;
class RenderSystem;
class Scene;

// Everything a backend needs to draw one frame.
struct RenderFrame {
    const Scene& scene;
    // Live renderers, particles, trails, lights and the frame's debug lines.
    const RenderSystem& system;
    // The camera to draw from; nullptr when the scene has none (clear to black, UI only).
    const Camera* camera;
};

// Draws frames. The GL backend lives with the platform; headless runs set none.
// Note: Render runs at the end of the frame (step 10), after every tick, routine,
// delayed call and tween; it reads the scene and never changes it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the frame (the 3D scene, then the widgets of the scene's canvases).
    virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace engine
