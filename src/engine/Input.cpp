// SPDX-License-Identifier: MIT
// Pointer edges collected between frames and shown for exactly one frame.
#include "engine/Input.h"

namespace engine {

void Input::Press() {
    if (_pendingHeld) return;
    _pendingHeld = true;
    _pendingDown = true;
}

void Input::Release() {
    if (!_pendingHeld) return;
    _pendingHeld = false;
    _pendingUp = true;
}

void Input::BeginFrame() {
    _wentDown = _pendingDown;
    _wentUp = _pendingUp;
    _held = _pendingHeld;
    _position = _pendingPosition;
    _pendingDown = _pendingUp = false;
}

void Input::EndFrame() { _wentDown = _wentUp = false; }

}  // namespace engine
