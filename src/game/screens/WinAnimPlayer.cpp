// SPDX-License-Identifier: MIT
// The particle effects of a won level.
#include "game/screens/WinAnimPlayer.h"

#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void WinAnimPlayer::Play() {
    for (engine::ParticleSystem* source : _threeSources) {
        if (!source) continue;
        for (engine::ParticleSystem* effect : WithChildren(*source)) effect->Play();
    }
    _isPlaying = true;
}

void WinAnimPlayer::Stop() {
    for (engine::ParticleSystem* source : _threeSources) {
        if (!source) continue;
        for (engine::ParticleSystem* effect : WithChildren(*source)) effect->Stop();
    }
    _isPlaying = false;
}

const std::vector<engine::ParticleSystem*>& WinAnimPlayer::WithChildren(const engine::ParticleSystem& source) {
    _family.clear();
    // Effects on hidden objects would not show; they are left alone.
    source.Object().GetComponentsInChildren<engine::ParticleSystem>(_family);
    return _family;
}

}  // namespace game
