// SPDX-License-Identifier: MIT
// The desktop pause screen: resume, restart the level, quit; laid out over the window.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace platform {

class GlUiPass;

// A dimmed window with three buttons. Layout and hit tests work in window pixels for the
// current viewport, so they follow resizes and full screen.
class PauseOverlay {
public:
    // What a click on the overlay asks for.
    enum class Action { None, Resume, Restart, Quit };

    // Lays the buttons out for a viewport of that many pixels.
    void Layout(glm::ivec2 viewport);
    // The button under a window point, or None.
    Action HitTest(glm::vec2 point) const;
    // Rectangle of a button (None: the panel behind them).
    engine::UiRect RectOf(Action action) const;

    // Pointer on the overlay: a button acts when the press and the release are both on it.
    void PointerDown(glm::vec2 point) { _pressed = HitTest(point); }
    Action PointerUp(glm::vec2 point);

    // Adds the overlay's quads to the interface pass (flushed by the caller).
    void Draw(GlUiPass& ui) const;

private:
    static constexpr std::array<std::string_view, 3> Labels = {"Resume", "Restart level", "Quit"};
    glm::ivec2 _viewport{540, 960};
    engine::UiRect _panel;
    std::array<engine::UiRect, 3> _buttons{};
    float _unit = 1.0f;  // pixels per unit of the 1080-wide design
    Action _pressed = Action::None;
};

}  // namespace platform
