// SPDX-License-Identifier: MIT
// Keyboard and gamepad on every screen: a visible focus, the main button, back and pause.
#include "app/KeyNavigation.h"

#include <algorithm>

#include "app/screens/PauseMenu.h"
#include "app/screens/SettingsPanel.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// Which of the two holding keys a key is, or -1.
int HoldSlot(engine::Key key) {
    if (key == engine::Key::Space) return 0;
    if (key == engine::Key::PadA) return 1;
    return -1;
}

}  // namespace

void KeyNavigation::UseDevice(engine::InputDevice device) {
    // Returning here keeps the event to real changes of device, however many inputs arrive.
    if (device == _device) return;
    // Stored before the event is raised, so a listener that asks LastDevice gets the new device.
    _device = device;
    DeviceChangedEvent.Invoke(device);
    UpdateFrame();
}

void KeyNavigation::PointerUsed(engine::InputDevice device) { UseDevice(device); }

void KeyNavigation::Reachable() {
    _ui->ReachableControls(_reachable);
    std::erase_if(_reachable, [](const engine::Selectable* c) { return !c->Navigable(); });
}

// Rebuilds the reachable list on every call, then keeps the old focus only if it is still listed.
// Until then _focused is merely compared, never followed, so it may point to a control that has
// since gone.
engine::Selectable* KeyNavigation::Focused() {
    Reachable();
    if (std::find(_reachable.begin(), _reachable.end(), _focused) != _reachable.end()) return _focused;
    // A new screen came up (or the focused control went): start on its main control.
    _focused = nullptr;
    for (engine::Selectable* c : _reachable)
        if (c->IsMainControl()) return _focused = c;
    return _focused = _reachable.empty() ? nullptr : _reachable.front();
}

void KeyNavigation::MoveFocus(int step) {
    engine::Selectable* current = Focused();
    if (!current) return;
    // Focused has just refreshed _reachable and returned one of its entries, so the search
    // succeeds and n is at least 1.
    const auto at = std::find(_reachable.begin(), _reachable.end(), current) - _reachable.begin();
    const auto n = static_cast<std::ptrdiff_t>(_reachable.size());
    // The extra + n makes a step back from the first control wrap to the last: with n = 3, at = 0
    // and step = -1, -1 % 3 is -1, and adding 3 gives index 2.
    _focused = _reachable[static_cast<std::size_t>(((at + step) % n + n) % n)];
    UpdateFrame();
}

void KeyNavigation::Submit() {
    if (engine::Selectable* control = Focused()) _ui->Tap(control->Object(), false);
    // The tap may have changed the screen, so the focus is worked out again.
    UpdateFrame();
}

void KeyNavigation::HoldPointer(bool held) {
    // A callback, when set, replaces the scene's pointer entirely for both the press and the
    // release.
    if (_holdPointer) {
        _holdPointer(held);
        return;
    }
    if (held) GetScene().GetInput().Press();
    else GetScene().GetInput().Release();
}

void KeyNavigation::WindowLeft() {
    if (_leaveObserver) _leaveObserver();
    // One release is enough for both keys, because KeyDown presses the pointer only once for the
    // two.
    if (_holding[0] || _holding[1]) HoldPointer(false);
    // With the slots cleared, a key let go later finds nothing held in KeyUp and does not release
    // the pointer a second time.
    _holding = {false, false};
    if (_pause) _pause->Open();
    UpdateFrame();
}

void KeyNavigation::Back() {
    // The settings panel goes first, so with both open the first Back leaves the pause screen up
    // and the second closes it.
    if (_settings && _settings->IsOpen()) _settings->Close();
    else TogglePause();
    UpdateFrame();
}

void KeyNavigation::TogglePause() {
    if (!_pause) return;
    if (_pause->IsOpen()) _pause->Close();
    else _pause->Open();
}

void KeyNavigation::KeyDown(engine::Key key) {
    // Told before anything acts on the key, including repeats that are ignored further down.
    if (_keyObserver) _keyObserver(key, true);
    UseDevice(engine::IsGamepadKey(key) ? engine::InputDevice::Gamepad : engine::InputDevice::Keyboard);
    switch (key) {
        case engine::Key::Escape:
        case engine::Key::PadB:
            Back();
            return;
        case engine::Key::PadStart:
            TogglePause();
            UpdateFrame();
            return;
        case engine::Key::Tab:
        case engine::Key::Down:
        case engine::Key::Right:
        case engine::Key::PadDown:
        case engine::Key::PadRight:
            MoveFocus(1);
            return;
        case engine::Key::Up:
        case engine::Key::Left:
        case engine::Key::PadUp:
        case engine::Key::PadLeft:
            MoveFocus(-1);
            return;
        case engine::Key::Return:
            Submit();
            return;
        case engine::Key::Space:
        case engine::Key::PadA: {
            const int slot = HoldSlot(key);
            // A repeated key-down while the key holds the ball stops here, before the focus is
            // looked up, so it cannot press a control that has appeared meanwhile.
            if (_holding[static_cast<std::size_t>(slot)]) return;
            if (Focused()) {
                // The slot stays false after pressing a control, so the matching KeyUp releases
                // nothing.
                Submit();
                return;
            }
            // Nothing to press on screen: the key holds the ball.
            const bool wasHeld = _holding[0] || _holding[1];
            _holding[static_cast<std::size_t>(slot)] = true;
            // If the other key already holds the ball, this one only joins the hold.
            if (!wasHeld) HoldPointer(true);
            return;
        }
    }
}

void KeyNavigation::KeyUp(engine::Key key) {
    if (_keyObserver) _keyObserver(key, false);
    const int slot = HoldSlot(key);
    if (slot < 0 || !_holding[static_cast<std::size_t>(slot)]) return;
    _holding[static_cast<std::size_t>(slot)] = false;
    // The ball is let go with the last key: with Space and gamepad A both down, lifting Space
    // changes only its slot.
    if (!_holding[0] && !_holding[1]) HoldPointer(false);
}

void KeyNavigation::Tick() { UpdateFrame(); }

void KeyNavigation::UpdateFrame() {
    if (!_focusFrame) return;
    // With any other device the frame is hidden, and the focus is left as it was.
    const bool keys = _device == engine::InputDevice::Keyboard || _device == engine::InputDevice::Gamepad;
    engine::Selectable* control = keys ? Focused() : nullptr;
    if (_focusFrame->ActiveSelf() != (control != nullptr)) _focusFrame->SetActive(control != nullptr);
    if (!control) return;
    // The frame's canvas may scale differently from the control's: go through the screen.
    const engine::Canvas* canvas = engine::RectTransform::CanvasOf(*_focusFrame);
    if (!canvas) return;
    const engine::UiRect screen = engine::RectTransform::ScreenRectOf(control->Object());
    const glm::vec2 a = canvas->ScreenToCanvas(screen.min), b = canvas->ScreenToCanvas(screen.max);
    // Sorts the corners on each axis, so the size cannot come out negative if the conversion flips
    // one.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const float margin = 18.0f;
    auto* rect = _focusFrame->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition((lo + hi) * 0.5f);
    // The margin is added on both sides: a control 100 canvas units wide gets a frame of 100 + 2 *
    // 18 = 136, centred on it.
    rect->SetSizeDelta(hi - lo + glm::vec2(2.0f * margin));
}

}  // namespace app
