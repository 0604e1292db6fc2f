// SPDX-License-Identifier: MIT
// Command line with CLI11: one clear message for a wrong option.
#include "app/Options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "game/session/LevelManager.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Brickroll: hold to roll the ball through the brick walls, let go to stop."};
    cli.set_version_flag("--version", "brickroll 0.1");
    std::uint32_t seed = 0;
    std::int64_t frames = 0;
    double seconds = 0.0;
    int dumpLevel = 0;
    int levels = 0;
    std::string ads = "always";
    std::string vsync = "on";
    std::string window;

    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random generator (reproducible runs)");
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences, log and analytics (default: per-user folder)");
    cli.add_option("--config", out.config, "Scene data file")->capture_default_str();
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Stop after this many seconds of unscaled time")->check(CLI::PositiveNumber);
    auto* dumpOpt = cli.add_option("--dump-level", dumpLevel, "Print the level built for this stored level index as JSON "
                                                              "and exit (needs --headless)")
                        ->check(CLI::Range(0, game::LevelManager::MaxLevelIndex));
    cli.add_option("--input", out.inputScript, "Input script: lines 'SECONDS press|release|tap NAME|pause|resume|quit'");
    cli.add_option("--stats", out.statsFile, "Write run statistics as JSON to this file at exit ('-' = standard output)");
    cli.add_option("--ads", ads, "Simulated ad network: always, never, or a fill rate between 0 and 1")
        ->capture_default_str();
    cli.add_flag("--autoplay", out.autoplay, "Let the bot play (attract mode with a window, test driver headless)");
    auto* levelsOpt = cli.add_option("--levels", levels, "Stop after this many levels won")->check(CLI::PositiveNumber);
    cli.add_flag("--progress", out.progress, "Print a progress line on standard error even when it is not a terminal");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file at exit (window runs)");
    cli.add_option("--audio-out", out.audioOut,
                   "Write the run's mixed sound to this WAV file, at the game's clock, instead of playing it");
    cli.add_option("--vsync", vsync, "Vertical sync and the frame cap: on or off")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    cli.add_option("--window", window, "Window size in points, WIDTHxHEIGHT (default 540x960)");
    cli.add_flag("--debug", out.debug, "Developer tools on screen (the frame-rate switch)");
    cli.add_option("--record", out.recordFile,
                   "Write the run's seed and every input to this file as an input script (replay with --input)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (*seedOpt) out.seed = seed;
    if (*framesOpt) out.frames = frames;
    if (*secondsOpt) out.seconds = seconds;
    if (*dumpOpt) out.dumpLevel = dumpLevel;
    if (*levelsOpt) out.levels = levels;
    out.vsync = vsync == "on";

    if (ads == "always") {
        out.ads.mode = AdsSetting::Mode::Always;
    } else if (ads == "never") {
        out.ads.mode = AdsSetting::Mode::Never;
    } else {
        char* end = nullptr;
        const float rate = std::strtof(ads.c_str(), &end);
        if (ads.empty() || *end != '\0' || !(rate >= 0.0f && rate <= 1.0f)) {
            std::fprintf(stderr, "--ads: expected always, never or a fill rate between 0 and 1, found '%s'\n",
                         ads.c_str());
            return 2;
        }
        out.ads.mode = AdsSetting::Mode::Rate;
        out.ads.fillRate = rate;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 160 ||
            h < 160 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "--window: expected WIDTHxHEIGHT with each side from 160 to 16384, found '%s'\n",
                         window.c_str());
            return 2;
        }
        out.window = glm::ivec2(w, h);
    }
    if (out.dumpLevel && !out.headless) {
        std::fprintf(stderr, "--dump-level needs --headless\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
