// SPDX-License-Identifier: MIT
// Writes what a run received as an input script that replays it.
#include "app/InputRecorder.h"

#include <fstream>

namespace app {

// The seed is stored here, before a caller can add anything, because ParseInputScript rejects a
// seed that follows another command.
InputRecorder::InputRecorder(std::string path, std::uint32_t seed) : _path(std::move(path)) {
    ScriptCommand c;
    c.action = ScriptAction::Seed;
    c.seed = seed;
    _commands.push_back(c);
}

void InputRecorder::Screen(double seconds, glm::vec2 size) {
    // `_screen` starts at 0 by 0, so the first non-zero size is recorded; repeats of the same size
    // add nothing.
    if (size == _screen) return;
    _screen = size;
    ScriptCommand c;
    c.seconds = seconds;
    c.action = ScriptAction::Screen;
    c.point = size;
    _commands.push_back(c);
}

bool InputRecorder::Write(double endSeconds, std::string& error) const {
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << "# Brickroll input recording: replay with --input " << _path << "\n";
    for (const ScriptCommand& c : _commands) out << FormatScriptCommand(c) << '\n';
    // The quit is a local, so writing leaves `_commands` as it was.
    ScriptCommand quit;
    quit.seconds = endSeconds;
    quit.action = ScriptAction::Quit;
    out << FormatScriptCommand(quit) << '\n';
    // Flushing first lets the one check below catch a failed open and failed buffered writes
    // alike.
    out.flush();
    if (!out) {
        error = _path + ": cannot write the recording";
        return false;
    }
    return true;
}

}  // namespace app
