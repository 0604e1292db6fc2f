// SPDX-License-Identifier: MIT
// Command-line options of the brickroll program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace app {

// How the simulated ad network answers load requests.
struct AdsSetting {
    enum class Mode { Always, Never, Rate };
    Mode mode = Mode::Always;
    float fillRate = 1.0f;  // chance a load succeeds, for Mode::Rate
};

// Everything the command line can set; defaults are a normal windowed game.
struct Options {
    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::string dataDir;  // empty: the per-user folder
    std::string config;  // empty: the game's own, found beside the program
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<int> dumpLevel;
    std::string inputScript;
    std::string statsFile;  // "-" for standard output
    AdsSetting ads;
    bool autoplay = false;
    // The bot plays as a person would (--autoplay human): reaction from min to max, spread
    // of its timing, and the chance of a turn or hazard unnoticed. Milliseconds.
    struct HumanPlay {
        bool on = false;
        int reactionMinMs = 200;
        int reactionMaxMs = 300;
        int jitterMs = 50;
        double misread = 0.05;
    };
    HumanPlay human;
    std::optional<int> levels;
    bool progress = false;
    std::string screenshot;
    // WAV file that receives the mixed sound in place of the speakers; empty: none.
    std::string audioOut;
    bool vsync = true;
    // Window size in points (default: the platform's 540 x 960).
    std::optional<glm::ivec2> window;
    // What the system covers along the screen's edges, in points: left, top, right, bottom
    // (given as TOP,RIGHT,BOTTOM,LEFT); none: what the platform says.
    std::optional<glm::vec4> safeArea;
    // Developer tools on screen (the frame-rate switch).
    bool debug = false;
    // Where to write the run's seed and inputs as an input script (empty: nowhere).
    std::string recordFile;
    // Smooth edges by multisampling where the driver offers it: Auto leaves it off on a
    // renderer that draws in software, where it costs most of the frame rate.
    enum class Msaa { Auto, On, Off };
    Msaa msaa = Msaa::Auto;
    // Pixels drawn per pixel of the display, 0.25 to 1; empty (auto): the window's frame
    // times choose in the browser, full size on the desktop.
    std::optional<float> renderScale;
};

// Parses argv. Returns an exit code to stop with (0 after --help, 2 on a bad option,
// with the message printed), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
