// SPDX-License-Identifier: MIT
// The primary pointer as the game sees it: went down, went up, held, position.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Pointer state of the current frame. The platform (or a test, or an input script)
// injects presses and releases between frames; they show in the next frame.
// Note: this raw state ignores the UI; a press on a button is a press for the game too.
class Input {
public:
    // The pointer went down (up) during this frame.
    bool PointerWentDown() const { return _wentDown; }
    bool PointerWentUp() const { return _wentUp; }
    // The pointer is down now.
    bool PointerHeld() const { return _held; }
    // Pointer position in window pixels, origin at the top left.
    glm::vec2 PointerPosition() const { return _position; }
    // Size of the window (or the virtual screen of a headless run) in pixels.
    glm::vec2 ScreenSize() const { return _screenSize; }

    // Injection, between frames.
    void Press();
    void Release();
    void MoveTo(glm::vec2 position) { _pendingPosition = position; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }

    // Frame loop: take the injected changes; forget this frame's edges.
    void BeginFrame();
    void EndFrame();

private:
    bool _wentDown = false;
    bool _wentUp = false;
    bool _held = false;
    bool _pendingDown = false;
    bool _pendingUp = false;
    bool _pendingHeld = false;
    glm::vec2 _position{540.0f, 960.0f};
    glm::vec2 _pendingPosition{540.0f, 960.0f};
    glm::vec2 _screenSize{1080.0f, 1920.0f};
};

}  // namespace engine
