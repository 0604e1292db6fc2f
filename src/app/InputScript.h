// SPDX-License-Identifier: MIT
// Input scripts: timed presses, releases, taps and application events for headless runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// What a script line does.
enum class ScriptAction { Press, Release, Tap, Pause, Resume, Quit };

// One line: at `seconds` of unscaled time since start, do `action` (Tap names a control).
struct ScriptCommand {
    double seconds = 0.0;
    ScriptAction action = ScriptAction::Press;
    std::string target;
};

// Parses a script: one command per line, `SECONDS press|release|pause|resume|quit` or
// `SECONDS tap NAME`; blank lines and lines starting with '#' are skipped. Times must not
// go backwards. On a bad line, returns false and sets `error` to "FILE:LINE: reason".
bool ParseInputScript(std::string_view text, const std::string& file, std::vector<ScriptCommand>& out,
                      std::string& error);

// Reads and parses a script file; false with a message if it cannot be read or parsed.
bool LoadInputScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace app
