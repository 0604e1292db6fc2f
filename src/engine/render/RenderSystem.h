// SPDX-License-Identifier: MIT
// The drawing module: lists of live renderers, particle and trail stepping, the backend.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderBackend;
class RenderComponent;
class Scene;
class SpriteRenderer;
class TrailRenderer;

// A line drawn for one frame in development views.
struct DebugLine {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
};

// Keeps a list per kind of every render component that is enabled on an active object
// (components join in their enable hook and leave in their disable hook), so the backend
// never walks the whole scene. Advance steps particle effects and trails; Draw hands the
// frame to the backend, if one is set.
// Note: add it to the scene before Begin(); components enabled before it existed stay
// unlisted until they are enabled again.
// Note: list order is not creation order (leaving swaps the last entry into the gap);
// joining and leaving never allocate once the lists have grown to their peak.
class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    // The scene's render system, or nullptr if it has none (render components then simply
    // stay unlisted).
    static RenderSystem* Of(const Scene& scene);

    // The backend that draws; nullptr (the default) draws nothing. Not owned.
    RenderBackend* Backend() const { return _backend; }
    void SetBackend(RenderBackend* backend) { _backend = backend; }

    // Live components of each kind.
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshes; }
    const std::vector<SpriteRenderer*>& SpriteRenderers() const { return _sprites; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return _trails; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Light*>& Lights() const { return _lights; }

    // The camera a frame is drawn from: the live camera tagged as main, else the first
    // live camera, else nullptr.
    Camera* MainCamera() const;

    // Adds a line to this frame's debug drawing (cleared after the frame is drawn).
    // Lines beyond MaxDebugLines in one frame are dropped.
    static constexpr std::size_t MaxDebugLines = 1024;
    void DrawDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    const std::vector<DebugLine>& DebugLines() const { return _debugLines; }

    // Frames handed to a backend so far.
    std::size_t FramesDrawn() const { return _framesDrawn; }

    // Joining and leaving, called by the components' enable and disable hooks. Joining
    // twice or leaving when not listed does nothing.
    void Join(MeshRenderer& c);
    void Leave(MeshRenderer& c);
    void Join(SpriteRenderer& c);
    void Leave(SpriteRenderer& c);
    void Join(TrailRenderer& c);
    void Leave(TrailRenderer& c);
    void Join(ParticleSystem& c);
    void Leave(ParticleSystem& c);
    void Join(Camera& c);
    void Leave(Camera& c);
    void Join(Light& c);
    void Leave(Light& c);

    // Frame step 9: steps live particle effects (scaled or unscaled) and trails (scaled).
    void Advance(float scaledStep, float unscaledStep) override;
    // Frame step 10: the backend draws; then this frame's debug lines are dropped.
    void Draw() override;

private:
    template <class T>
    static void Add(std::vector<T*>& list, T& c);
    template <class T>
    static void Remove(std::vector<T*>& list, T& c);

    Scene& _scene;
    RenderBackend* _backend = nullptr;
    std::vector<MeshRenderer*> _meshes;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<TrailRenderer*> _trails;
    std::vector<ParticleSystem*> _particles;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<DebugLine> _debugLines;
    std::size_t _framesDrawn = 0;
};

}  // namespace engine
