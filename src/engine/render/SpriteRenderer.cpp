// SPDX-License-Identifier: MIT
// Sprite renderer: joins the render system's list while live.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    if (RenderSystem* system = System()) system->Join(*this);
}

void SpriteRenderer::OnDisable() {
    if (RenderSystem* system = System()) system->Leave(*this);
}

float SpriteRenderer::FocusFade(float behind) const {
    const float full = _fadeBehind.x, gone = _fadeBehind.y;
    if (gone <= full) return 1.0f;
    return std::clamp((gone - behind) / (gone - full), 0.0f, 1.0f);
}

}  // namespace engine
