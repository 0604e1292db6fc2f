// SPDX-License-Identifier: MIT
// Names of the keys and gamepad buttons the game reads.
#include "engine/Keys.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Translates between keys and their text names through one table, which both lookups scan from the
// front. The table doesn't say which device a key belongs to; KeyFromName asks IsGamepadKey, so a
// new key needs a row here and a case in that switch.
constexpr std::array<std::pair<Key, std::string_view>, 15> kNames{{
    {Key::Return, "Return"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::PadA, "a"},
    {Key::PadB, "b"},
    {Key::PadStart, "start"},
    {Key::PadUp, "dpup"},
    {Key::PadDown, "dpdown"},
    {Key::PadLeft, "dpleft"},
    {Key::PadRight, "dpright"},
}};

}  // namespace

bool IsGamepadKey(Key key) {
    switch (key) {
        case Key::Return:
        case Key::Space:
        case Key::Escape:
        case Key::Tab:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            return false;
        case Key::PadA:
        case Key::PadB:
        case Key::PadStart:
        case Key::PadUp:
        case Key::PadDown:
        case Key::PadLeft:
        case Key::PadRight:
            return true;
    }
    // Reached only by a value that is no enumerator, such as a cast integer.
    return false;
}

// The match is exact: "a" gives PadA with gamepad true, but nothing with it false, and "A" gives
// nothing.
std::optional<Key> KeyFromName(std::string_view name, bool gamepad) {
    for (const auto& [key, keyName] : kNames)
        if (keyName == name && IsGamepadKey(key) == gamepad) return key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return "?";
}

}  // namespace engine
