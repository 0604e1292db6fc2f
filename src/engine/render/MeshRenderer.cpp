// SPDX-License-Identifier: MIT
// Mesh renderer: shared or own material, per-renderer colour, registration.
#include "engine/render/MeshRenderer.h"

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : RenderComponent(other),
      _mesh(other._mesh),
      _sharedMaterial(other._sharedMaterial),
      _propertyColor(other._propertyColor),
      _outlineColor(other._outlineColor),
      _outlineScale(other._outlineScale),
      _showThrough(other._showThrough),
      _fadeReach(other._fadeReach) {
    // A renderer with its own material hands its copy its own material too; sharing it
    // would let one ball's tint leak into its clone.
    if (other._ownMaterial) {
        _ownMaterial = other._ownMaterial->Copy();
        _sharedMaterial = _ownMaterial.get();
    }
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (_ownMaterial && material == _ownMaterial.get()) return;
    _ownMaterial.reset();
    _sharedMaterial = material;
}

Material& MeshRenderer::GetMaterial() {
    if (!_ownMaterial) {
        _ownMaterial = _sharedMaterial ? _sharedMaterial->Copy() : std::make_unique<Material>();
        _sharedMaterial = _ownMaterial.get();
    }
    return *_ownMaterial;
}

glm::vec4 MeshRenderer::DrawColor() const {
    if (_propertyColor) return *_propertyColor;
    return _sharedMaterial ? _sharedMaterial->Color() : glm::vec4(1.0f);
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = System()) system->Join(*this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = System()) system->Leave(*this);
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
    return std::unique_ptr<Component>(new MeshRenderer(*this));
}

}  // namespace engine
