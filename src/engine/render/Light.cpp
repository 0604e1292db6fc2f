// SPDX-License-Identifier: MIT
// Directional light: direction from the object's facing, registration.
#include "engine/render/Light.h"

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    if (RenderSystem* system = System()) system->Join(*this);
}

void Light::OnDisable() {
    if (RenderSystem* system = System()) system->Leave(*this);
}

}  // namespace engine
