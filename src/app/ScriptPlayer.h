// SPDX-License-Identifier: MIT
// Plays an input script into a running scene, by unscaled time since start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/InputScript.h"

namespace engine {
class Scene;
class UiSystem;
}  // namespace engine

namespace app {

class KeyNavigation;

// Applies every command whose time has come, between frames: presses and releases go
// to the pointer, taps to the named control as a finger would (a hidden or covered
// control is not pressed), pause/resume stand for leaving the window and coming back
// (leaving opens the pause screen, which waits for the player), quit to the scene, keys
// and gamepad buttons to the screens' key navigation.
class ScriptPlayer {
public:
    // `file` names the script in the reports of taps that hit nothing. In a window the
    // screen is the window's: recorded places are scaled to it. Headless, a `screen` line
    // sets the virtual screen, so a recording lays the screens out as they were.
    explicit ScriptPlayer(std::vector<ScriptCommand> commands, std::string file = {}, bool windowed = false)
        : _commands(std::move(commands)), _file(std::move(file)), _windowed(windowed) {}
    void SetWindowed(bool windowed) { _windowed = windowed; }

    // Applies the commands due at `unscaledSeconds`; returns the taps that pressed nothing.
    int Apply(engine::Scene& scene, engine::UiSystem* ui, KeyNavigation* keys, double unscaledSeconds);
    bool Finished() const { return _next >= _commands.size(); }
    // One line per tap that pressed nothing, for the first MissedTapsTold of them:
    // "FILE:LINE: tap NAME at S s pressed nothing: why".
    const std::vector<std::string>& MissedTaps() const { return _missed; }
    // Every tap that pressed nothing, told or not.
    std::int64_t MissedTapCount() const { return _missedCount; }
    static constexpr std::int64_t MissedTapsTold = 10;

private:
    std::vector<ScriptCommand> _commands;
    std::string _file;
    std::size_t _next = 0;
    std::vector<std::string> _missed;
    std::int64_t _missedCount = 0;
    bool _windowed = false;
    // The size recorded places are measured on (0: the screen's own).
    glm::vec2 _recordedScreen{0.0f};
};

}  // namespace app
