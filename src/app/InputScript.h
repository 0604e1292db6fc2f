// SPDX-License-Identifier: MIT
// Input scripts: timed presses, releases, taps and application events for headless runs.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Keys.h"

namespace app {

// What a script line does.
enum class ScriptAction { Press, Release, Tap, Pause, Resume, Quit, Key, KeyDown, KeyUp };

// One line: at `seconds` of unscaled time since start, do `action` (Tap names a control,
// the key actions name a key).
struct ScriptCommand {
    double seconds = 0.0;
    ScriptAction action = ScriptAction::Press;
    std::string target;
    engine::Key key = engine::Key::Return;
    // Line of the script it was read from (0 for commands made in code).
    int line = 0;
};

// Parses a script: one command per line, `SECONDS press|release|pause|resume|quit`,
// `SECONDS tap NAME`, `SECONDS key|keydown|keyup NAME` with a keyboard key as SDL names it
// (Return, Space, Escape, Tab, Up, Down, Left, Right) or `SECONDS button|buttondown|buttonup
// NAME` with a gamepad button as SDL names it (a, b, start, dpup, dpdown, dpleft, dpright);
// `key` and `button` press and let go at once. Blank lines and lines starting with '#' are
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
