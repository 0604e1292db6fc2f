// SPDX-License-Identifier: MIT
// A flat picture drawn as a tinted quad in the object's local x-y plane.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/RenderComponent.h"

namespace engine {

// A picture on a quad centred on the object's origin, in its local x-y plane, seen from
// both sides. With no rotation the picture's right edge points towards +x and its top
// towards +y (an arrow picture pointing right points along +x).
// Visible while the component is enabled on an active object.
class SpriteRenderer final : public RenderComponent {
public:
    explicit SpriteRenderer(std::string sprite = {}, const glm::vec4& color = glm::vec4(1.0f))
        : _sprite(std::move(sprite)), _color(color) {}

    // Name of the picture; the backend looks it up (empty: a plain quad).
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    // Tint multiplied with the picture, RGBA in 0..1.
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    // Width and height of the quad in local units.
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

    // Fading out once the camera's focus (the ball) has left the sprite behind: whole down
    // to `full` units behind it along the track, gone at `gone` (gone > full > 0). A mark
    // passed by is no use to the player and, near the camera, would loom large. Off
    // (0, 0) by default, and without a focus.
    void SetFadeBehindFocus(float full, float gone) { _fadeBehind = {full, gone}; }
    glm::vec2 FadeBehindFocus() const { return _fadeBehind; }
    // Share of the colour's alpha shown at `behind` units behind the focus (negative: ahead).
    float FocusFade(float behind) const;

    // Enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    std::string _sprite;
    glm::vec4 _color;
    glm::vec2 _size{1.0f, 1.0f};
    glm::vec2 _fadeBehind{0.0f};
};

}  // namespace engine
