// SPDX-License-Identifier: MIT
// Draws one of the built-in meshes with a shared material and an optional own colour.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SightFade.h"

namespace engine {

// The built-in meshes, all centred on the object's origin in its local space.
enum class MeshKind {
    Cube,      // 1 × 1 × 1
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 2 along local y
    Quad,      // 1 × 1 in the local x-y plane, facing −z; seen from both sides
};

// A mesh drawn with a material. Several renderers share one material (recolouring it
// recolours them all); a renderer may also carry its own colour, which then replaces the
// material's colour for this renderer only (the "_Color" of a per-renderer property
// block), so renderers keep sharing one material and one draw batch.
// Visible while the component is enabled on an active object.
class MeshRenderer final : public RenderComponent {
public:
    explicit MeshRenderer(MeshKind mesh = MeshKind::Cube, Material* sharedMaterial = nullptr)
        : _mesh(mesh), _sharedMaterial(sharedMaterial) {}

    // Which mesh is drawn.
    MeshKind Mesh() const { return _mesh; }
    void SetMesh(MeshKind mesh) { _mesh = mesh; }

    // The shared material (nullptr draws the backend's default white material).
    Material* SharedMaterial() const { return _sharedMaterial; }
    // Note: drops this renderer's own material (see GetMaterial) if it had one.
    void SetSharedMaterial(Material* material);

    // This renderer's own material: on first use it becomes a copy of the shared material
    // (white if none) that only this renderer uses, and SharedMaterial() then points at it.
    // Later calls return the same copy. The copy lives as long as the renderer.
    Material& GetMaterial();

    // Per-renderer colour that replaces the material's colour for this renderer only.
    void SetPropertyColor(const glm::vec4& color) { _propertyColor = color; }
    void ClearPropertyColor() { _propertyColor.reset(); }
    bool HasPropertyColor() const { return _propertyColor.has_value(); }
    // The per-renderer colour; white when none is set.
    glm::vec4 PropertyColor() const { return _propertyColor.value_or(glm::vec4(1.0f)); }

    // The colour the backend draws: the per-renderer colour, else the material's, else white.
    glm::vec4 DrawColor() const;

    // A rim around the mesh in a flat colour: the mesh again, `scale` times larger about
    // its pivot, seen only from behind, so it shows as a border on every background.
    // A colour with alpha 0 (the default) draws none.
    void SetOutline(const glm::vec4& color, float scale) {
        _outlineColor = color;
        _outlineScale = scale;
    }
    const glm::vec4& OutlineColor() const { return _outlineColor; }
    float OutlineScale() const { return _outlineScale; }

    // Where something in front hides the mesh, it shows through faintly at this opacity
    // (0, the default: not at all), so that what the player follows is never lost.
    void SetShowThrough(float opacity) { _showThrough = opacity; }
    float ShowThrough() const { return _showThrough; }

    // Drawn see-through where it comes between the main camera and what the camera keeps
    // in sight, as far around the line of sight as `reach`, or near the camera
    // (Camera::SetSightFade); None, drawn as it stands, by default.
    void SetFadesInSight(SightFadeReach reach) { _fadeReach = reach; }
    SightFadeReach FadesInSight() const { return _fadeReach; }

    // Enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    // Copies mesh, shared material and colour; an own material is copied again, so the
    // clone has its own too.
    std::unique_ptr<Component> Clone() const override;

protected:
    MeshRenderer(const MeshRenderer& other);

private:
    MeshKind _mesh;
    Material* _sharedMaterial;
    std::unique_ptr<Material> _ownMaterial;
    std::optional<glm::vec4> _propertyColor;
    glm::vec4 _outlineColor{0.0f};
    float _outlineScale = 1.0f;
    float _showThrough = 0.0f;
    SightFadeReach _fadeReach = SightFadeReach::None;
};

}  // namespace engine
