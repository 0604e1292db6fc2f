// SPDX-License-Identifier: MIT
// Runs the built game program from a test, as a player's shell would, but without one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// How a run of the program ended and what it wrote.
struct ProgramRun {
    // The exit code, or -1 if it did not end by exiting (a crash, a signal).
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts args[0] with the arguments (fork and execv, no shell), collects its standard
// output and error, and waits for it. With `stdoutPath`, standard output goes to that
// file instead (a full device, say) and `out` stays empty.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath = {});

// The whole content of a file, or an empty text where it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The game program of this build.
inline const char* GameProgram() { return BRICKROLL_BINARY_DIR "/brickroll"; }

}  // namespace testing_support
