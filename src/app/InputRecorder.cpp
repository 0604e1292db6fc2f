// SPDX-License-Identifier: MIT
// Writes what a run received as an input script that replays it.
#include "app/InputRecorder.h"

#include "app/ShownText.h"

#include <string>

namespace app {

// Gathers a run's inputs in memory as commands, seed first, and turns them into text only at the
// end. Open has to succeed before Write, which formats the list, adds the quit and commits the
// file.
InputRecorder::InputRecorder(std::string path, std::uint32_t seed) : _path(std::move(path)) {
    ScriptCommand c;
    c.action = ScriptAction::Seed;
    c.seed = seed;
    _commands.push_back(c);
}

void InputRecorder::Screen(double seconds, glm::vec2 size) {
    // The stored size starts at 0 by 0, so the first real size is recorded.
    if (size == _screen) return;
    _screen = size;
    ScriptCommand c;
    c.seconds = seconds;
    c.action = ScriptAction::Screen;
    c.point = size;
    _commands.push_back(c);
}

bool InputRecorder::Open(std::string& error) {
    if (_file.Open(_path, error)) return true;
    error = "--record: " + error;
    return false;
}

bool InputRecorder::Write(double endSeconds, std::string& error) {
    // The parser skips lines starting with '#', so this heading does not affect a replay.
    std::string text = "# Brickroll input recording: replay with --input " + ShownPath(_path) + "\n";
    for (const ScriptCommand& c : _commands) text += FormatScriptCommand(c) + '\n';
    ScriptCommand quit;
    quit.seconds = endSeconds;
    quit.action = ScriptAction::Quit;
    text += FormatScriptCommand(quit) + '\n';
    _file.Write(text.data(), text.size());
    if (_file.Commit(error)) return true;
    error = "the recording was not written: " + error;
    return false;
}

}  // namespace app
