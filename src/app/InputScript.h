// SPDX-License-Identifier: MIT
// Input scripts: timed presses, releases, taps and application events for headless runs.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/Keys.h"

namespace app {

// What a script line does.
enum class ScriptAction { Press, Release, Tap, Pause, Resume, Quit, Key, KeyDown, KeyUp, Screen, Seed };

// One line: at `seconds` of unscaled time since start, do `action` (Tap names a control,
// the key actions name a key).
struct ScriptCommand {
    double seconds = 0.0;
    ScriptAction action = ScriptAction::Press;
    std::string target;
    engine::Key key = engine::Key::Return;
    // Line of the script it was read from (0 for commands made in code).
    int line = 0;
    // Press and release: where the pointer was, if the line says (hasPoint); Screen: the
    // size the positions are measured in.
    glm::vec2 point{0.0f};
    bool hasPoint = false;
    // Seed: the seed of the shared random generator the run was recorded with.
    std::uint32_t seed = 0;
};

// Parses a script: one command per line, `SECONDS press|release|pause|resume|quit`,
// `SECONDS tap NAME`, `SECONDS key|keydown|keyup NAME` with a keyboard key as SDL names it
// (Return, Space, Escape, Tab, Up, Down, Left, Right) or `SECONDS button|buttondown|buttonup
// NAME` with a gamepad button as SDL names it (a, b, start, dpup, dpdown, dpleft, dpright);
// `key` and `button` press and let go at once. `press` and `release` may give the pointer's
// place in pixels (`SECONDS press X Y`), measured on a screen of the size the last
// `SECONDS screen WIDTH HEIGHT` gave; `SECONDS seed N`, only as the first command, gives
// the seed a recorded run was played with. Blank lines and lines starting with '#' are
// skipped. Times must not go backwards. On a bad line, returns false and sets `error` to
// "FILE:LINE: reason".
bool ParseInputScript(std::string_view text, const std::string& file, std::vector<ScriptCommand>& out,
                      std::string& error);

// One command as a script line (no line break), which ParseInputScript reads back to the
// same command: the time with every digit it needs to come back exactly.
std::string FormatScriptCommand(const ScriptCommand& command);

// Reads and parses a script file; false with a message if it cannot be read or parsed.
// Note: reads at most a few megabytes, and refuses a folder.
bool LoadInputScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

// Every tap must name one of `controls`; false with "FILE:LINE: reason" otherwise.
bool CheckTapTargets(const std::vector<ScriptCommand>& commands, const std::set<std::string, std::less<>>& controls,
                     const std::string& file, std::string& error);

}  // namespace app
