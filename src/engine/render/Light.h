// SPDX-License-Identifier: MIT
// A directional light with an ambient term, shining along its object's +z.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/RenderComponent.h"

namespace engine {

// Sunlight for lit materials: parallel rays along the object's forward (+z) axis, plus
// an ambient colour that lights every lit surface evenly. The backend uses the first
// live light it finds; with none, it lights from straight above with a grey ambient.
class Light : public RenderComponent {
public:
    Light() = default;

    // Colour of the direct light, RGBA in 0..1.
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Multiplier of the direct light.
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // Light that reaches every lit surface, whatever its facing.
    const glm::vec4& AmbientColor() const { return _ambientColor; }
    void SetAmbientColor(const glm::vec4& color) { _ambientColor = color; }

    // World direction the light travels in (the object's forward).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    glm::vec4 _color{1.0f};
    float _intensity = 1.0f;
    glm::vec4 _ambientColor{0.4f, 0.4f, 0.4f, 1.0f};
};

}  // namespace engine
