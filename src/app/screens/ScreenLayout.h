// SPDX-License-Identifier: MIT
// The screens laid out for the screen's shape: a phone upright, a tablet, a phone on its
// side or a desktop window, each with the system's safe area.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/CameraFit.h"
#include "engine/Component.h"

namespace engine {
class Canvas;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace app {

// Arranges the screens whenever the screen's size or safe insets change:
// - upright (taller than wide): the portrait reference; the HUD in a band along the top
//   (the fever gauge, the level bar and the pause button in one row, the score under it),
//   and the camera keeps the way ahead below that band;
// - on its side (wider than tall): a landscape reference, so that text and controls keep
//   their size against the short side; the HUD in the top corners beside the far end of
//   the track, the start screen's words in a line along the top, and cards shrunk to the
//   height where they would not fit;
// - the start button just above the resting ball, whatever the shape;
// - controls take touches over at least `_minTouchPoints` points.
// Note: make it before the screens' own components, so that they see its layout in the
// frame it changes.
class ScreenLayout : public engine::Component {
public:
    engine::Canvas* _canvas = nullptr;
    CameraFit* _fit = nullptr;
    float _minTouchPoints = 44.0f;
    // The HUD.
    engine::SceneObject* _levelBar = nullptr;
    engine::Text* _score = nullptr;
    engine::SceneObject* _feverSlot = nullptr;
    engine::SceneObject* _pauseButton = nullptr;
    // The start screen.
    engine::SceneObject* _title = nullptr;
    engine::SceneObject* _tagline = nullptr;
    engine::SceneObject* _levelText = nullptr;
    engine::SceneObject* _bestText = nullptr;
    engine::SceneObject* _startButton = nullptr;
    // Centred cards that shrink on a short screen (found by name below the canvas when
    // empty: every "Card" and the tutorial's content).
    std::vector<engine::SceneObject*> _cards;

    void Start() override;
    void Tick() override { Arrange(); }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    // Lays everything out now if the screen changed since the last time.
    void Arrange();
    bool Landscape() const { return _landscape; }
    // What the HUD and the insets cover along each edge, as shares of the screen.
    ScreenEdges Covered() const;

private:
    void ArrangeHud();
    void ArrangeStart();
    void FitCards();

    glm::vec2 _screen{0.0f};
    glm::vec4 _insets{-1.0f};
    bool _landscape = false;
    // Each card's reach from its middle as designed.
    std::vector<float> _cardReach;
    std::vector<class SafeArea*> _safeAreas;
};

}  // namespace app
