// SPDX-License-Identifier: MIT
// How a surface looks: a name, a main colour and a shading model.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// How the backend lights a surface.
enum class Shading {
    Lit,    // diffuse light from the scene's light plus ambient
    Unlit,  // the colour as it stands
};

// A material shared by any number of renderers. Changing it changes every renderer that
// uses it; copying it (copy constructor or Copy()) makes an independent material.
// Note: renderers hold plain pointers; whoever owns a material keeps it alive as long as
// a renderer points at it.
class Material {
public:
    // A white lit material.
    Material() = default;
    // A material with that name and main colour.
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f),
                      Shading shading = Shading::Lit)
        : _name(std::move(name)), _color(color), _shading(shading) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // An independent copy on the heap, for owners that keep materials by pointer.
    std::unique_ptr<Material> Copy() const { return std::make_unique<Material>(*this); }

    // Name for logs, scene data and tests.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Main colour (the shaders' "_Color"), RGBA in 0..1; alpha below 1 blends.
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    // Shading model.
    Shading GetShading() const { return _shading; }
    void SetShading(Shading shading) { _shading = shading; }

private:
    std::string _name = "Default";
    glm::vec4 _color{1.0f};
    Shading _shading = Shading::Lit;
};

}  // namespace engine
