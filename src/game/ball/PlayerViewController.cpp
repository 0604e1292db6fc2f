// SPDX-License-Identifier: MIT
// The ball's colour: base colour tinted by the fever glow and the dying glow.
#include "game/ball/PlayerViewController.h"

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

namespace {

// Clamps t first because glm::mix extrapolates: a factor of 1.5 gives exactly the end colour
// instead of overshooting it.
glm::vec4 Lerp(const glm::vec4& from, const glm::vec4& to, float t) {
    return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

// Tick applies only differences, so the base colour must be pushed here; a ball that stays at it
// would otherwise never be coloured.
void PlayerViewController::Wake() {
    _currentColor = _previousColor = _baseColor;
    Apply(_baseColor);
}

void PlayerViewController::Tick() {
    const glm::vec4 fever = Lerp(_baseColor.ToColor(), _feverColor.ToColor(), _feverFactor);
    // Starts from white, which multiplies as 1, so a dying factor of 0 leaves the fever blend
    // unchanged.
    const glm::vec4 dying = Lerp(glm::vec4(1.0f), _dyingColor.ToColor(), _dyingFactor);
    _currentColor = Color32::FromColor(fever * dying);
    if (_currentColor == _previousColor) return;
    Apply(_currentColor);
    _previousColor = _currentColor;
}

void PlayerViewController::Apply(const Color32& color) {
    _renderer->GetMaterial().SetColor(color.ToColor());
    _trailRenderer->SetStartColor(color.ToColor());
}

}  // namespace game
