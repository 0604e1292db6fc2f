// SPDX-License-Identifier: MIT
// The primary pointer as the game sees it: went down, went up, held, position.
#pragma once

#include <functional>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Pointer state of the current frame. The platform (or a test, or an input script)
// injects presses and releases between frames; they show in the next frame.
// Two views of the same pointer:
//  - the raw view (RawWentDown, ...), which the UI system routes to the controls;
//  - the world's view (PointerWentDown, ...), which the game reads. It is the raw view
//    except for a press a control claimed (it stays the control's, release included),
//    and for still frames (frames in which only the interface runs): their edges were
//    the interface's, and the first world frame after them sees only the change of the
//    held state, as one edge.
// Note: a press on an ordinary button is a press for the game too; only a control that
// claims its presses (the pause button) keeps them from the game.
class Input {
public:
    // The pointer went down (up) during this frame, for the world.
    bool PointerWentDown() const { return _wentDown; }
    bool PointerWentUp() const { return _wentUp; }
    // The pointer is down now, for the world.
    bool PointerHeld() const { return _held; }
    // The same edges and state with nothing claimed or hidden, for the UI system.
    bool RawWentDown() const { return _rawDown; }
    bool RawWentUp() const { return _rawUp; }
    bool RawHeld() const { return _rawHeld; }
    // Pointer position in window pixels, origin at the top left.
    glm::vec2 PointerPosition() const { return _position; }
    // Size of the window (or the virtual screen of a headless run) in pixels.
    glm::vec2 ScreenSize() const { return _screenSize; }
    // What the system covers along the screen's edges (a notch, rounded corners, a home
    // bar), in pixels: left, top, right, bottom. Controls and text stay inside.
    glm::vec4 SafeInsets() const { return _safeInsets; }
    // Pixels per point: a point is the unit touch targets are measured in (CSS pixels in a
    // browser, window points on a desktop).
    float PixelsPerPoint() const { return _pixelsPerPoint; }

    // Injection, between frames.
    void Press();
    void Release();
    void MoveTo(glm::vec2 position) { _pendingPosition = position; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    void SetSafeInsets(glm::vec4 insets) { _safeInsets = glm::max(insets, glm::vec4(0.0f)); }
    void SetPixelsPerPoint(float scale) { _pixelsPerPoint = scale > 0.0f ? scale : 1.0f; }

    // Told every injected change of the held state with the position it happened at.
    void SetObserver(std::function<void(bool down, glm::vec2 position)> observer) { _observer = std::move(observer); }

    // The UI system hands this frame's press to a control that keeps it from the world:
    // the world sees neither it nor its release.
    void ClaimPress();

    // Frame loop: take the injected changes; forget this frame's edges. A still frame
    // takes them for the interface only.
    void BeginFrame();
    void BeginStillFrame();
    void EndFrame();

private:
    void TakePending();

    bool _wentDown = false;
    bool _wentUp = false;
    bool _held = false;
    bool _rawDown = false;
    bool _rawUp = false;
    bool _rawHeld = false;
    bool _pendingDown = false;
    bool _pendingUp = false;
    bool _pendingHeld = false;
    // The world's held state at its last frame, and whether still frames came since.
    bool _worldHeld = false;
    bool _afterStill = false;
    bool _still = false;
    // The current press belongs to a control.
    bool _claimed = false;
    glm::vec2 _position{540.0f, 960.0f};
    glm::vec2 _pendingPosition{540.0f, 960.0f};
    glm::vec2 _screenSize{1080.0f, 1920.0f};
    glm::vec4 _safeInsets{0.0f};
    float _pixelsPerPoint = 1.0f;
    std::function<void(bool, glm::vec2)> _observer;
};

}  // namespace engine
