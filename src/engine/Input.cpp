// SPDX-License-Identifier: MIT
// Pointer edges collected between frames and shown for exactly one frame.
#include "engine/Input.h"

namespace engine {

void Input::Press() {
    if (_pendingHeld) return;
    _pendingHeld = true;
    _pendingDown = true;
    if (_observer) _observer(true, _pendingPosition);
}

void Input::Release() {
    if (!_pendingHeld) return;
    _pendingHeld = false;
    _pendingUp = true;
    if (_observer) _observer(false, _pendingPosition);
}

void Input::TakePending() {
    _rawDown = _pendingDown;
    _rawUp = _pendingUp;
    _rawHeld = _pendingHeld;
    _position = _pendingPosition;
    _pendingDown = _pendingUp = false;
}

void Input::BeginFrame() {
    TakePending();
    _still = false;
    _wentDown = _rawDown;
    _wentUp = _rawUp;
    _held = _rawHeld;
    if (_claimed) {
        if (_rawUp) {
            // The claimed press ended; a press that came after it is the world's again.
            _claimed = false;
            _wentUp = false;
            _wentDown = _rawDown && _rawHeld;
        } else {
            _wentDown = false;
            _held = false;
        }
    }
    if (_afterStill) {
        _afterStill = false;
        _wentDown = _held && !_worldHeld;
        _wentUp = !_held && _worldHeld;
    }
    _worldHeld = _held;
}

void Input::BeginStillFrame() {
    TakePending();
    _still = true;
    _afterStill = true;
    if (_claimed && _rawUp) _claimed = false;
    _wentDown = _wentUp = false;
    _held = _rawHeld && !_claimed;
}

void Input::ClaimPress() {
    // A press and its release in one frame leave nothing to hide later; a release of an
    // earlier press in the same frame stays the world's.
    _claimed = _rawHeld;
    _wentDown = false;
    _held = false;
    if (!_rawHeld) _wentUp = false;
    if (!_still) _worldHeld = false;
}

void Input::EndFrame() { _wentDown = _wentUp = _rawDown = _rawUp = false; }

}  // namespace engine
