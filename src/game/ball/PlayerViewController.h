// SPDX-License-Identifier: MIT
// The ball's colour: base colour tinted by the fever glow and the dying glow.
#pragma once

#include "engine/Component.h"
#include "game/hazards/ThemeManager.h"

namespace engine {
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

// Blends the ball's colour from its base, fever and dying colours and gives it to the
// ball's material and trail. The fever tint is blended in, the dying tint multiplies on
// top of it.
// Note: the renderer and the trail are touched only on frames where the 8-bit colour
// changes.
class PlayerViewController : public engine::Component {
public:
    // The ball's mesh renderer, whose material colour is set (set by the scene).
    engine::MeshRenderer* _renderer = nullptr;
    // The ball's trail, whose start colour is set (set by the scene).
    engine::TrailRenderer* _trailRenderer = nullptr;
    // Normal colour of the ball.
    Color32 _baseColor;
    // Colour at full fever factor.
    Color32 _feverColor;
    // Colour at full dying factor.
    Color32 _dyingColor;

    // Shows the base colour.
    void Wake() override;
    // Applies the colour of the current factors when it changed.
    void Tick() override;

    // How far the ball glows in its fever colour, 0..1; shown from the next frame.
    void SetFeverFactor(float factor) { _feverFactor = factor; }
    // How far the ball glows in its dying colour, 0 and up (above 1 looks like 1); shown
    // from the next frame.
    void SetDyingFactor(float factor) { _dyingFactor = factor; }

    // The colour computed in the last frame.
    Color32 CurrentColor() const { return _currentColor; }

private:
    void Apply(const Color32& color);

    float _feverFactor = 0.0f;
    float _dyingFactor = 0.0f;
    Color32 _currentColor;
    Color32 _previousColor;
};

}  // namespace game
