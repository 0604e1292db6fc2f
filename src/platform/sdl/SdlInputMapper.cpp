// SPDX-License-Identifier: MIT
// Turns SDL's mouse, touch, keyboard and gamepad events into the game's one pointer.
#include "platform/sdl/SdlInputMapper.h"

#include <SDL_touch.h>

#include "engine/Input.h"

namespace platform {

// Keeps one flag per source and compares Held() before and after each change, so the input hears
// of a press or release only when the combined state flips. Handle, SetHeldByKeys and ReleaseAll
// share that pattern: snapshot, change flags, then Update. Positions depend on the stored sizes,
// so those must be set before events are mapped.
void SdlInputMapper::SetWindowSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // A zero side would divide by zero, so the last scale stays. With 540x960 points on 1080x1920
    // pixels the scale is 2, and a click at (100, 50) lands on (200, 100).
    if (windowPoints.x > 0 && windowPoints.y > 0)
        _scale = glm::vec2(drawablePixels) / glm::vec2(windowPoints);
    _drawable = glm::vec2(drawablePixels);
}

glm::vec2 SdlInputMapper::FromWindow(float x, float y) const { return glm::vec2(x, y) * _scale; }

void SdlInputMapper::Update(bool wasHeld, engine::Input& input) {
    // With the mouse already down, pressing Space leaves Held() true on both sides, so nothing is
    // sent.
    if (!wasHeld && Held()) input.Press();
    if (wasHeld && !Held()) input.Release();
}

bool SdlInputMapper::Handle(const SDL_Event& event, engine::Input& input) {
    const bool wasHeld = Held();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events already count them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            // The move precedes Update, so a press begins at the new position.
            input.MoveTo(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            _mouse = event.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.MoveTo(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
            // Later fingers are ignored until the tracked one lifts.
            if (_finger) return false;
            _finger = true;
            _fingerId = event.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: x 0.5 on 540 pixels is 270.
            input.MoveTo(glm::vec2(event.tfinger.x, event.tfinger.y) * _drawable);
            break;
        case SDL_FINGERMOTION:
            if (!_finger || event.tfinger.fingerId != _fingerId) return false;
            input.MoveTo(glm::vec2(event.tfinger.x, event.tfinger.y) * _drawable);
            return true;
        case SDL_FINGERUP:
            if (!_finger || event.tfinger.fingerId != _fingerId) return false;
            _finger = false;
            input.MoveTo(glm::vec2(event.tfinger.x, event.tfinger.y) * _drawable);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym != SDLK_SPACE || event.key.repeat) return false;
            _space = event.type == SDL_KEYDOWN;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button != SDL_CONTROLLER_BUTTON_A) return false;
            _pad = event.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        default:
            return false;
    }
    Update(wasHeld, input);
    return true;
}

void SdlInputMapper::SetHeldByKeys(bool held, engine::Input& input) {
    const bool wasHeld = Held();
    _keys = held;
    Update(wasHeld, input);
}

void SdlInputMapper::ReleaseAll(engine::Input& input) {
    const bool wasHeld = Held();
    _mouse = _finger = _space = _pad = _keys = false;
    Update(wasHeld, input);
}

}  // namespace platform
