// SPDX-License-Identifier: MIT
// Writes what a run received (seed, pointer, keys, taps, leaving the window) as an input
// script that replays it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/OutputFile.h"

namespace app {

// Collects the run's inputs with the run's clock, then writes them as a script for
// `--input`. The first line is the seed, the second the screen size the places are
// measured on (again at every change); the last one quits where the run stopped.
// The file at the path is left as it was until the recording is written whole at the end.
// Note: a replay is exact when both runs take the same frame steps (headless runs, and
// window runs that record or play a script, take 1/60 s).
class InputRecorder {
public:
    InputRecorder(std::string path, std::uint32_t seed);

    // Starts the file beside its place (nothing at the path changes yet); false with a
    // message if it cannot be written there.
    bool Open(std::string& error);

    void Add(ScriptCommand command) { _commands.push_back(std::move(command)); }
    // The screen size at that time, written only when it changed.
    void Screen(double seconds, glm::vec2 size);
    // While muted, nothing is added (a key that holds the ball is recorded as the key).
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }

    // Writes the script with a closing quit at `endSeconds` and moves it into place; false
    // with a message if the file cannot be written (the path then keeps what it had).
    bool Write(double endSeconds, std::string& error);

private:
    std::string _path;
    engine::OutputFile _file;
    std::vector<ScriptCommand> _commands;
    glm::vec2 _screen{0.0f};
    bool _muted = false;
};

}  // namespace app
