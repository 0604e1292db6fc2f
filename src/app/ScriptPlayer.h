// SPDX-License-Identifier: MIT
// Plays an input script into a running scene, by unscaled time since start.
#pragma once

#include <vector>

#include "app/InputScript.h"

namespace engine {
class Scene;
class UiSystem;
}  // namespace engine

namespace app {

class KeyNavigation;

// Applies every command whose time has come, between frames: presses and releases go
// to the pointer, taps to the named control, pause/resume stand for leaving the window
// and coming back (leaving opens the pause screen, which waits for the player),
// quit to the scene, keys and gamepad buttons to the screens' key navigation.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    // Applies the commands due at `unscaledSeconds`; returns the taps that found no control.
    int Apply(engine::Scene& scene, engine::UiSystem* ui, KeyNavigation* keys, double unscaledSeconds);
    bool Finished() const { return _next >= _commands.size(); }

private:
    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
};

}  // namespace app
