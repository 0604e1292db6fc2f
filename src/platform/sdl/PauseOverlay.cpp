// SPDX-License-Identifier: MIT
// The desktop pause screen: resume, restart the level, quit; laid out over the window.
#include "platform/sdl/PauseOverlay.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "platform/sdl/GlUiPass.h"

namespace platform {

// Sizes the pause panel and its buttons from the viewport, turns points into actions and adds the
// quads to the interface pass. Layout has to run before hit tests or drawing, because the
// rectangles start without a real size. A 1080 x 1920 window gives _unit 1, button tops at 785,
// 975 and 1165, and a panel from y 535 to 1385. The 90 unit shift is half the 180 unit title
// strip, so the panel stays centred.
void PauseOverlay::Layout(glm::ivec2 viewport) {
    _viewport = viewport;
    // Sized like the game's own screens: by the window's width, unless it is very wide.
    const float w = static_cast<float>(viewport.x), h = static_cast<float>(viewport.y);
    _unit = std::min(w / 1080.0f, h / 1920.0f * 1.2f);
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const glm::vec2 button{640.0f * _unit, 150.0f * _unit};
    const float gap = 40.0f * _unit;
    const float top = centre.y - (3.0f * button.y + 2.0f * gap) * 0.5f + 90.0f * _unit;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        const float y = top + static_cast<float>(i) * (button.y + gap);
        _buttons[i] = {{centre.x - button.x * 0.5f, y}, {centre.x + button.x * 0.5f, y + button.y}};
    }
    const float pad = 70.0f * _unit;
    _panel = {{_buttons[0].min.x - pad, _buttons[0].min.y - pad - 180.0f * _unit},
              {_buttons[2].max.x + pad, _buttons[2].max.y + pad}};
}

// The actions stand in the order of _buttons, so an index means the same choice here, in RectOf,
// in Labels and in the colours of Draw; reorder them together.
PauseOverlay::Action PauseOverlay::HitTest(glm::vec2 point) const {
    const Action actions[] = {Action::Resume, Action::Restart, Action::Quit};
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i].Contains(point)) return actions[i];
    return Action::None;
}

engine::UiRect PauseOverlay::RectOf(Action action) const {
    switch (action) {
        case Action::None:
            return _panel;
        case Action::Resume:
            return _buttons[0];
        case Action::Restart:
            return _buttons[1];
        case Action::Quit:
            return _buttons[2];
    }
    return _panel;
}

// The press is forgotten before the test, so one press gives at most one action, even when the
// release lands elsewhere.
PauseOverlay::Action PauseOverlay::PointerUp(glm::vec2 point) {
    const Action pressed = _pressed;
    _pressed = Action::None;
    return pressed != Action::None && HitTest(point) == pressed ? pressed : Action::None;
}

// Goes from back to front: dimming, panel, title, then each button before its label.
void PauseOverlay::Draw(GlUiPass& ui) const {
    const engine::UiRect screen{{0.0f, 0.0f}, glm::vec2(_viewport)};
    ui.AddImage(screen, "white", {0.0f, 0.0f, 0.0f, 0.6f});
    ui.AddImage(_panel, "rounded", {0.12f, 0.13f, 0.18f, 0.95f});
    const engine::UiRect title{{_panel.min.x, _panel.min.y + 40.0f * _unit}, {_panel.max.x, _buttons[0].min.y - 30.0f * _unit}};
    ui.AddText(title, "Paused", 110.0f * _unit, engine::TextAlignment::MiddleCenter, glm::vec4(1.0f));
    const glm::vec4 colours[] = {{0.30f, 0.78f, 0.42f, 1.0f}, {0.26f, 0.55f, 0.92f, 1.0f}, {0.85f, 0.30f, 0.30f, 1.0f}};
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        ui.AddImage(_buttons[i], "rounded", colours[i]);
        ui.AddText(_buttons[i], Labels[i], 64.0f * _unit, engine::TextAlignment::MiddleCenter, glm::vec4(1.0f));
    }
}

}  // namespace platform
