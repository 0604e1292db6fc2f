// SPDX-License-Identifier: MIT
// Render system: live renderer lists, stepping of effects, handing frames to the backend.
#include "engine/render/RenderSystem.h"

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene) : _scene(scene) {
    _debugLines.reserve(MaxDebugLines);
    // Pooled effects join when they play and leave when they end: room for many at
    // once, so that a burst of them grows no list mid-frame.
    _particles.reserve(256);
    _trails.reserve(64);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Of(const Scene& scene) {
    return scene.GetSystem<RenderSystem>();
}

// Systems stay in their scene until it ends, so a system once found is the one for good.
RenderSystem* RenderComponent::System() {
    // A null result is not remembered, so the lookup repeats on later calls until the scene has a
    // render system.
    if (!_cache.system) _cache.system = RenderSystem::Of(GetScene());
    return _cache.system;
}

// The slot holds one index, with no record of which list it belongs to, so a component must leave
// through the same list it joined.
template <class T>
void RenderSystem::Add(std::vector<T*>& list, T& c) {
    RenderComponent& base = c;
    if (base._slot.index != RenderComponent::Slot::None) return;
    // Taken before the push, the size is the position the new entry is about to get.
    base._slot.index = list.size();
    list.push_back(&c);
}

// Removes in constant time by moving the last entry into the gap: taking B out of [A, B, C, D]
// writes D to index 1, sets D's slot to 1 and leaves [A, D, C].
template <class T>
void RenderSystem::Remove(std::vector<T*>& list, T& c) {
    RenderComponent& base = c;
    const std::size_t index = base._slot.index;
    if (index == RenderComponent::Slot::None) return;
    T* last = list.back();
    list[index] = last;
    static_cast<RenderComponent&>(*last)._slot.index = index;
    list.pop_back();
    // This must come last: when c is itself the last entry, the swap above has just written its
    // old index back.
    base._slot.index = RenderComponent::Slot::None;
}

void RenderSystem::Join(MeshRenderer& c) {
    Add(_meshes, c);
}
void RenderSystem::Leave(MeshRenderer& c) {
    Remove(_meshes, c);
}
void RenderSystem::Join(SpriteRenderer& c) {
    Add(_sprites, c);
}
void RenderSystem::Leave(SpriteRenderer& c) {
    Remove(_sprites, c);
}
void RenderSystem::Join(TrailRenderer& c) {
    Add(_trails, c);
}
void RenderSystem::Leave(TrailRenderer& c) {
    Remove(_trails, c);
}
void RenderSystem::Join(ParticleSystem& c) {
    Add(_particles, c);
}
void RenderSystem::Leave(ParticleSystem& c) {
    Remove(_particles, c);
}
void RenderSystem::Join(Camera& c) {
    Add(_cameras, c);
}
void RenderSystem::Leave(Camera& c) {
    Remove(_cameras, c);
}
void RenderSystem::Join(Light& c) {
    Add(_lights, c);
}
void RenderSystem::Leave(Light& c) {
    Remove(_lights, c);
}

Camera* RenderSystem::MainCamera() const {
    // With several tagged cameras the earliest in the list wins, and a camera leaving can change
    // which one that is.
    for (Camera* camera : _cameras)
        if (camera->Object().CompareTag(Camera::MainCameraTag)) return camera;
    return _cameras.empty() ? nullptr : _cameras.front();
}

void RenderSystem::DrawDebugLine(const glm::vec3& from, const glm::vec3& to,
                                 const glm::vec4& color) {
    if (_debugLines.size() < MaxDebugLines) _debugLines.push_back(DebugLine{from, to, color});
}

void RenderSystem::Advance(float scaledStep, float unscaledStep) {
    // Stepping never enables or disables anything, so the lists stay put meanwhile.
    for (ParticleSystem* particles : _particles)
        particles->Simulate(particles->UseUnscaledTime() ? unscaledStep : scaledStep);
    // A step of 0 ages no points, but an emitting trail still records an object that moved far
    // enough.
    for (TrailRenderer* trail : _trails) trail->Simulate(scaledStep);
}

void RenderSystem::Draw() {
    if (_backend) {
        _backend->Render(RenderFrame{_scene, *this, MainCamera()});
        ++_framesDrawn;
    }
    // Cleared even without a backend, otherwise old lines would fill the cap and block new ones.
    _debugLines.clear();
}

}  // namespace engine
