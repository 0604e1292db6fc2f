// SPDX-License-Identifier: MIT
// Canvas: fitting the reference surface to the screen, canvas and window coordinates.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Counting starts at 1 and goes up with every canvas constructed, copies included, so no two share
// a number and equal sort orders still have a fixed order.
std::uint64_t NextSequence() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Canvas::Canvas() : _sequence(NextSequence()) {}

// _listed is not copied and starts false even when the source is listed; the fresh number sorts a
// copy after its source at equal sort order.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      _scaleMode(other._scaleMode),
      _reference(other._reference),
      _minTouchSize(other._minTouchSize),
      _sortOrder(other._sortOrder),
      _sequence(NextSequence()) {}

std::unique_ptr<Component> Canvas::Clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<Component>(new Canvas(*this));
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = GetScene().GetInput().ScreenSize();
    const float byWidth = screen.x / _reference.x;
    const float byHeight = screen.y / _reference.y;
    float factor = 1.0f;
    switch (_scaleMode) {
        case CanvasScaleMode::Expand:
            // The smaller ratio keeps both sides in view: a 540 × 1200 screen with the default
            // reference gives min(0.5, 0.625) = 0.5, so Size() is 1080 × 2400.
            factor = std::min(byWidth, byHeight);
            break;
        case CanvasScaleMode::MatchWidth:
            factor = byWidth;
            break;
        case CanvasScaleMode::MatchHeight:
            factor = byHeight;
            break;
    }
    // A window minimised to nothing must not turn every widget into a division by zero.
    return factor > 0.0f ? factor : 1.0f;
}

glm::vec2 Canvas::Size() const {
    return GetScene().GetInput().ScreenSize() / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    const float f = ScaleFactor();
    const float height = GetScene().GetInput().ScreenSize().y;
    // Scales first, then flips y in pixels: at factor 0.5 and height 1200, (100, 200) becomes (50,
    // 1100).
    return {canvasPoint.x * f, height - canvasPoint.y * f};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    const float f = ScaleFactor();
    const float height = GetScene().GetInput().ScreenSize().y;
    return {screenPoint.x / f, (height - screenPoint.y) / f};
}

UiRect Canvas::CanvasToScreen(const UiRect& canvasRect) const {
    // The y flip swaps top and bottom, so the corners are paired anew to keep min below max on
    // both axes.
    const glm::vec2 topLeft = CanvasToScreen(glm::vec2(canvasRect.min.x, canvasRect.max.y));
    const glm::vec2 bottomRight = CanvasToScreen(glm::vec2(canvasRect.max.x, canvasRect.min.y));
    return UiRect{topLeft, bottomRight};
}

void Canvas::OnEnable() {
    // Without a UI system in the scene the canvas is simply not joined to one.
    if (UiSystem* system = UiSystem::Of(GetScene())) system->Join(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Of(GetScene())) system->Leave(*this);
}

}  // namespace engine
