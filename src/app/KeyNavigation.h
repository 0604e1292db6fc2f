// SPDX-License-Identifier: MIT
// Keyboard and gamepad on every screen: a visible focus, the main button, back and pause.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Keys.h"

namespace engine {
class SceneObject;
class Selectable;
class UiSystem;
}  // namespace engine

namespace app {

class PauseMenu;
class SettingsPanel;

// Turns keys and gamepad buttons into what a finger does on the screens:
//  - Return, Space and gamepad A press the focused control of the screen on top; the
//    focus starts on the screen's main control;
//  - arrows, Tab and the d-pad move the focus between the controls a finger could reach;
//  - Escape and gamepad B go back: close the settings panel, close the pause screen, or
//    else open it; gamepad Start opens and closes the pause screen.
// Where no control can be focused (a level in play), Space and gamepad A hold the ball
// instead, as the mouse button and a finger do.
// It also keeps the device the player used last, for the hints and the focus frame.
// Note: keys arrive between frames, like every other input.
class KeyNavigation : public engine::Component {
public:
    // The scene's UI system, the frame drawn around the focused control, the pause screen
    // and the settings panel (set by the scene).
    engine::UiSystem* _ui = nullptr;
    engine::SceneObject* _focusFrame = nullptr;
    PauseMenu* _pause = nullptr;
    SettingsPanel* _settings = nullptr;
    // Holds and lets go of the ball for Space and gamepad A (default: the scene's pointer).
    std::function<void(bool held)> _holdPointer;
    // Told every key as it arrives, and every time the window is left (for a recording).
    std::function<void(engine::Key, bool down)> _keyObserver;
    std::function<void()> _leaveObserver;

    // Raised when the player turns to another device.
    engine::Event<engine::InputDevice> DeviceChangedEvent;

    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    // A press, tap or click came from that device.
    void PointerUsed(engine::InputDevice device);
    engine::InputDevice LastDevice() const { return _device; }

    // The player left the window: whatever was held is let go and the game pauses.
    void WindowLeft();
    // Back, as Escape does.
    void Back();
    // The control the keys act on now (nullptr where none can be reached).
    engine::Selectable* Focused();

    // Keeps the focus frame on the focused control.
    void Tick() override;
    // Places the frame now (between frames too, when a key moved the focus).
    void UpdateFrame();

private:
    void UseDevice(engine::InputDevice device);
    void Reachable();
    void MoveFocus(int step);
    void Submit();
    // Opens the pause screen, or closes it when open.
    void TogglePause();
    void HoldPointer(bool held);

    engine::InputDevice _device = engine::InputDevice::Mouse;
    engine::Selectable* _focused = nullptr;
    std::vector<engine::Selectable*> _reachable;
    // Space and gamepad A: down as a press of the ball (not of a control).
    std::array<bool, 2> _holding{false, false};
};

}  // namespace app
