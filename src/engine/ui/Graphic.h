// SPDX-License-Identifier: MIT
// Base of the widgets that draw something: a colour and whether they catch touches.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A drawn widget filling its object's rectangle. Drawn while enabled on an active object.
// A graphic that catches touches stops a press at it; one that does not lets it through
// to whatever lies behind.
class Graphic : public Component {
public:
    // Tint, RGBA in 0..1.
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    // Whether a press on it stops here (and goes to the nearest control on it or above it).
    bool CatchesTouches() const { return _catchesTouches; }
    void SetCatchesTouches(bool catches) { _catchesTouches = catches; }

    // Drawn this frame: enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }
    // Colour to draw with: the tint with its alpha multiplied by the canvas groups above.
    glm::vec4 DrawColor() const;
    // Rectangle in canvas units and in window pixels.
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
    // Whether it would take a press now: visible, catching touches, not let through by a
    // canvas group, and the window point inside its rectangle (for a control's graphic,
    // the rectangle grown about its centre to the canvas's least touch size).
    bool CatchesTouchAt(glm::vec2 screenPoint) const;

protected:
    explicit Graphic(bool catchesTouches) : _catchesTouches(catchesTouches) {}
    Graphic(const Graphic& other) = default;

private:
    glm::vec4 _color{1.0f};
    bool _catchesTouches;
};

}  // namespace engine
