// SPDX-License-Identifier: MIT
// The keys and gamepad buttons the screens answer to, and the devices a player uses.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A key of the keyboard or a button of the gamepad that the game reads. Keyboard keys are
// named as SDL names them ("Return", "Space", "Escape", "Up", "Tab"), gamepad buttons as
// SDL's game controller names them ("a", "b", "start", "dpup").
enum class Key {
    Return,
    Space,
    Escape,
    Tab,
    Up,
    Down,
    Left,
    Right,
    PadA,
    PadB,
    PadStart,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
};

// What the player touched last.
enum class InputDevice { Mouse, Touch, Keyboard, Gamepad };

// The key of a keyboard key name, or of a gamepad button name with `gamepad`.
std::optional<Key> KeyFromName(std::string_view name, bool gamepad);
// The name a key goes by (the inverse of KeyFromName).
std::string_view KeyName(Key key);
// Whether the key is a gamepad button.
bool IsGamepadKey(Key key);

}  // namespace engine
