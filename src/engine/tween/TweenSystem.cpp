// SPDX-License-Identifier: MIT
// Stepping and housekeeping of the scene's tweens.
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

TweenSystem& TweenSystem::Of(Scene& scene) {
    if (auto* system = scene.GetSystem<TweenSystem>()) return *system;
    return scene.AddSystem(std::make_unique<TweenSystem>());
}

std::shared_ptr<Sequence> TweenSystem::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    _tweens.push_back(sequence);
    return sequence;
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return t->IsActive() && !t->_inSequence;
    }));
}

void TweenSystem::KillTweensOf(const SceneObject& object) {
    for (const auto& t : _tweens)
        if (!t->_inSequence && t->IsActive() && t->Drives(&object)) t->Kill();
}

void TweenSystem::Advance(float scaledStep, float unscaledStep) {
    // Callbacks may make new tweens: those wait for the next frame.
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *_tweens[i];
        if (t._inSequence) continue;
        t.Advance(t._unscaled ? unscaledStep : scaledStep);
    }
    // Forget tweens that are killed or now belong to a sequence; whoever still holds
    // one keeps it alive, and a killed tween ignores every call.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->_inSequence; });
}

void TweenSystem::OnObjectDestroyed(SceneObject& object) { KillTweensOf(object); }

}  // namespace engine
