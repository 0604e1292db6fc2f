// SPDX-License-Identifier: MIT
// Sprite renderer: joins the render system's list while live.
#include "engine/render/SpriteRenderer.h"

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(GetScene())) system->Join(*this);
}

void SpriteRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(GetScene())) system->Leave(*this);
}

}  // namespace engine
