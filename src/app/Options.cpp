// SPDX-License-Identifier: MIT
// Command line with CLI11: one clear message for a wrong option.
#include "app/Options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/BuildVersion.h"
#include "app/ShownText.h"
#include "engine/NumberText.h"
#include "game/session/LevelManager.h"

namespace app {

namespace {

// Every number on the command line is read by these two, the same way for every option:
// plain decimal digits only (no sign but a leading '-', no hexadecimal, octal, exponent,
// spaces or digit separators), checked against its range before it is stored, so that a
// value out of range is refused instead of wrapping round.
bool ReadWholeNumber(const std::string& text, long long min, long long max, long long& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digitsFrom = negative ? 1 : 0;
    if (text.size() == digitsFrom) return false;
    for (std::size_t i = digitsFrom; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

// A finite decimal number from min to max (greater than min when `aboveMin`).
bool ReadDecimalNumber(const std::string& text, double min, double max, bool aboveMin, double& value) {
    if (!engine::ReadDecimal(text, value) || !std::isfinite(value)) return false;
    return (aboveMin ? value > min : value >= min) && value <= max;
}

// A whole number from min to max, said in words when it is not one ("a whole number of
// at least 1"), never with the limits of the type.
CLI::Validator WholeNumber(long long min, long long max, const std::string& words) {
    return CLI::Validator(
        [min, max, words](std::string& text) -> std::string {
            long long value = 0;
            if (!ReadWholeNumber(text, min, max, value)) return "expected " + words + ", found '" + ShownText(text) + "'";
            return {};
        },
        "");
}

// A number of seconds greater than 0.
CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            if (!ReadDecimalNumber(text, 0.0, HUGE_VAL, true, value))
                return "expected a number of seconds greater than 0, found '" + ShownText(text) + "'";
            return {};
        },
        "");
}

// The whole number of a text already checked by WholeNumber.
long long WholeValue(const std::string& text) {
    long long value = 0;
    ReadWholeNumber(text, LLONG_MIN, LLONG_MAX, value);
    return value;
}

// A path: any text but an empty one, which would quietly mean some other place.
CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? "expected " + what + ", found ''" : ""; },
        "");
}

// One of a few words, said as "on or off" when it is not one of them.
CLI::Validator OneOf(std::vector<std::string> choices, const std::string& words) {
    return CLI::Validator(
        [choices = std::move(choices), words](std::string& text) -> std::string {
            for (const std::string& choice : choices)
                if (text == choice) return {};
            return "expected " + words + ", found '" + ShownText(text) + "'";
        },
        "");
}

// The parser's own messages quote what was typed as it was (an unknown option, an extra
// argument): every byte a terminal could take as a command is written as \xNN. The
// lines stay lines, and what our checks already escaped is left as it is.
std::string SafeForTerminal(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || (c >= 0x20 && c < 0x7f)) {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Brickroll: hold to roll the ball through the brick walls, let go to stop.", "brickroll"};
    cli.set_version_flag("--version", std::string("brickroll ") + BuildVersion());
    // Numbers are taken as text and read by ReadWholeNumber, never by the parser's own
    // conversion (which reads "010" as octal).
    std::string seed, frames, seconds, dumpLevel, levels;
    std::string ads = "always";
    std::string vsync = "on";
    std::string window;
    std::string msaa = "auto";
    std::string renderScale = "auto";

    auto* headlessOpt = cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random generator (reproducible runs)")
                        ->check(WholeNumber(0, UINT32_MAX, "a whole number from 0 to 4294967295"));
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences, log and analytics (default: per-user folder)")
        ->check(NotEmpty("a folder"));
    cli.add_option("--config", out.config, "Scene data file (default: the game's own, found beside the program)")
        ->check(NotEmpty("a file"));
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames")
                          ->check(WholeNumber(1, INT64_MAX, "a whole number of at least 1"));
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after this many seconds of unscaled time")
                           ->check(Seconds());
    auto* dumpOpt =
        cli.add_option("--dump-level", dumpLevel,
                       "Print the level built for this stored level index as JSON and exit (needs --headless)")
            ->check(WholeNumber(0, game::LevelManager::MaxLevelIndex,
                                "a level index, a whole number from 0 to " +
                                    std::to_string(game::LevelManager::MaxLevelIndex)));
    auto* inputOpt = cli.add_option("--input", out.inputScript,
                                    "Input script: lines 'SECONDS press|release|tap NAME|pause|resume|quit'")
                         ->check(NotEmpty("a file"));
    auto* statsOpt =
        cli.add_option("--stats", out.statsFile, "Write run statistics as JSON to this file at exit ('-' = standard output)")
            ->check(NotEmpty("a file, or - for standard output"));
    cli.add_option("--ads", ads, "Simulated ad network: always, never, or a fill rate between 0 and 1")
        ->capture_default_str();
    std::string autoplay;
    auto* autoplayOpt = cli.add_option("--autoplay", autoplay,
                                       "Let the bot play (attract mode with a window, test driver headless); "
                                       "'--autoplay human' plays as a person would")
                            ->expected(0, 1)
                            ->check(OneOf({"", "perfect", "human"}, "nothing, perfect or human"));
    std::string reaction;
    auto* reactionOpt = cli.add_option("--reaction", reaction,
                                       "The human bot's reaction time, MIN-MAX or one value, milliseconds (default 200-300)");
    std::string jitter;
    auto* jitterOpt = cli.add_option("--jitter", jitter, "Spread of the human bot's timing, milliseconds (default 50)")
                          ->check(WholeNumber(0, 1000, "a whole number of milliseconds from 0 to 1000"));
    std::string misread;
    auto* misreadOpt = cli.add_option("--misread", misread,
                                      "Chance that the human bot misses a turn or a hazard in its way (default 0.05)");
    auto* levelsOpt = cli.add_option("--levels", levels, "Stop after this many levels won")
                          ->check(WholeNumber(1, INT_MAX, "a whole number of at least 1"));
    auto* progressOpt =
        cli.add_flag("--progress", out.progress, "Print a progress line on standard error even when it is not a terminal");
    auto* screenshotOpt = cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file at exit (window runs)")
                              ->check(NotEmpty("a file"));
    auto* audioOutOpt = cli.add_option("--audio-out", out.audioOut,
                                       "Write the run's mixed sound to this WAV file, at the game's clock, instead of playing it")
                            ->check(NotEmpty("a file"));
    auto* vsyncOpt = cli.add_option("--vsync", vsync, "Vertical sync and the frame cap: on or off")
                         ->check(OneOf({"on", "off"}, "on or off"))
                         ->capture_default_str();
    cli.add_option("--msaa", msaa,
                   "Smooth edges by multisampling where the driver offers it: on, off, or auto (off on a software "
                   "renderer)")
        ->check(OneOf({"auto", "on", "off"}, "auto, on or off"))
        ->capture_default_str();
    cli.add_option("--render-scale", renderScale,
                   "Pixels drawn per pixel of the display: auto (the frame rate chooses in the browser, full size on "
                   "the desktop) or a number from 0.25 to 1")
        ->capture_default_str();
    auto* windowOpt = cli.add_option("--window", window, "Window size in points, WIDTHxHEIGHT (default 540x960)");
    std::string safeArea;
    cli.add_option("--safe-area", safeArea,
                   "What the system covers along the screen's edges, in points: TOP,RIGHT,BOTTOM,LEFT (as a phone's "
                   "notch and home bar; default: what the platform says, none on a desktop)");
    cli.add_flag("--debug", out.debug, "Developer tools on screen (the frame-rate switch)");
    auto* recordOpt = cli.add_option("--record", out.recordFile,
                                     "Write the run's seed and every input to this file as an input script (replay with --input)")
                          ->check(NotEmpty("a file"));

    // A level dump prints one level and runs nothing: what a run would do is refused with it.
    for (CLI::Option* runOnly : {autoplayOpt, statsOpt, inputOpt, framesOpt, secondsOpt, levelsOpt, progressOpt,
                                 screenshotOpt, recordOpt, audioOutOpt})
        dumpOpt->excludes(runOnly);
    // A headless run has no frame to keep.
    screenshotOpt->excludes(headlessOpt);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version print as they are; a wrong option is said safely.
        if (e.get_exit_code() == 0) return cli.exit(e) == 0 ? 0 : 2;
        std::ostringstream message;
        cli.exit(e, message, message);
        std::fputs(SafeForTerminal(message.str()).c_str(), stderr);
        return 2;
    }

    if (*seedOpt) out.seed = static_cast<std::uint32_t>(WholeValue(seed));
    if (*framesOpt) out.frames = WholeValue(frames);
    if (*secondsOpt) ReadDecimalNumber(seconds, 0.0, HUGE_VAL, true, out.seconds.emplace());
    if (*dumpOpt) out.dumpLevel = static_cast<int>(WholeValue(dumpLevel));
    if (*levelsOpt) out.levels = static_cast<int>(WholeValue(levels));
    out.autoplay = autoplayOpt->count() > 0;
    out.human.on = autoplay == "human";
    if ((*reactionOpt || *jitterOpt || *misreadOpt) && !out.human.on) {
        std::fprintf(stderr, "--reaction, --jitter and --misread set the human bot: add --autoplay human\n");
        return 2;
    }
    if (*reactionOpt) {
        // MIN-MAX, or one value for both
        const std::size_t dash = reaction.find('-', 1);
        long long lo = 0, hi = 0;
        const bool read = dash == std::string::npos
                              ? ReadWholeNumber(reaction, 0, 2000, lo) && ReadWholeNumber(reaction, 0, 2000, hi)
                              : ReadWholeNumber(reaction.substr(0, dash), 0, 2000, lo) &&
                                    ReadWholeNumber(reaction.substr(dash + 1), 0, 2000, hi);
        if (!read || hi < lo) {
            std::fprintf(stderr, "--reaction: expected MIN-MAX or one value, whole milliseconds from 0 to 2000 with "
                                 "MIN <= MAX, found '%s'\n",
                         ShownText(reaction).c_str());
            return 2;
        }
        out.human.reactionMinMs = static_cast<int>(lo);
        out.human.reactionMaxMs = static_cast<int>(hi);
    }
    if (*jitterOpt) out.human.jitterMs = static_cast<int>(WholeValue(jitter));
    if (*misreadOpt) {
        double p = -1.0;
        if (!ReadDecimalNumber(misread, 0.0, 1.0, false, p)) {
            std::fprintf(stderr, "--misread: expected a chance from 0 to 1, found '%s'\n", ShownText(misread).c_str());
            return 2;
        }
        out.human.misread = p;
    }
    out.vsync = vsync == "on";
    out.msaa = msaa == "on" ? Options::Msaa::On : msaa == "off" ? Options::Msaa::Off : Options::Msaa::Auto;

    if (ads == "always") {
        out.ads.mode = AdsSetting::Mode::Always;
    } else if (ads == "never") {
        out.ads.mode = AdsSetting::Mode::Never;
    } else {
        double rate = 0.0;
        if (!ReadDecimalNumber(ads, 0.0, 1.0, false, rate)) {
            std::fprintf(stderr, "--ads: expected always, never or a fill rate between 0 and 1, found '%s'\n",
                         ShownText(ads).c_str());
            return 2;
        }
        out.ads.mode = AdsSetting::Mode::Rate;
        out.ads.fillRate = static_cast<float>(rate);
    }
    if (renderScale != "auto") {
        char* end = nullptr;
        const float share = std::strtof(renderScale.c_str(), &end);
        if (renderScale.empty() || *end != '\0' || !(share >= 0.25f && share <= 1.0f)) {
            std::fprintf(stderr, "--render-scale: expected auto or a number from 0.25 to 1, found '%s'\n",
                         ShownText(renderScale).c_str());
            return 2;
        }
        out.renderScale = share;
    }
    if (!window.empty()) {
        const std::size_t x = window.find_first_of("xX");
        long long w = 0, h = 0;
        if (x == std::string::npos || !ReadWholeNumber(window.substr(0, x), 160, 16384, w) ||
            !ReadWholeNumber(window.substr(x + 1), 160, 16384, h)) {
            std::fprintf(stderr, "--window: expected WIDTHxHEIGHT with each side from 160 to 16384, found '%s'\n",
                         ShownText(window).c_str());
            return 2;
        }
        out.window = glm::ivec2(static_cast<int>(w), static_cast<int>(h));
    }
    if (!safeArea.empty()) {
        // Four numbers of points, each from 0 to 2000, in the order of the page's insets.
        float v[4] = {};
        std::size_t from = 0;
        int n = 0;
        bool ok = true;
        for (; ok && n < 4; ++n) {
            const std::size_t comma = safeArea.find(',', from);
            const std::string part = safeArea.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            double value = 0.0;
            ok = engine::ReadDecimal(part, value) && std::isfinite(value) && value >= 0.0 && value <= 2000.0 &&
                 ((n < 3) == (comma != std::string::npos));
            v[n] = static_cast<float>(value);
            from = comma + 1;
        }
        if (!ok) {
            std::fprintf(stderr, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT, four numbers of points from 0 to 2000, "
                                 "found '%s'\n",
                         ShownText(safeArea).c_str());
            return 2;
        }
        out.safeArea = glm::vec4(v[3], v[0], v[1], v[2]);
    }
    if (out.dumpLevel && !out.headless) {
        std::fprintf(stderr, "--dump-level needs --headless\n");
        return 2;
    }
    // Headless, nobody but the bot can win a level: a level count alone would never end.
    if (out.levels && out.headless && !out.autoplay && !out.frames && !out.seconds) {
        std::fprintf(stderr, "--levels: nobody plays a headless run but the bot; add --autoplay, or --frames or "
                             "--seconds to end the run\n");
        return 2;
    }
    if (*vsyncOpt && out.headless)
        std::fprintf(stderr, "brickroll: --vsync is ignored with --headless (fixed 1/60 s frames, no window)\n");
    if (*windowOpt && out.headless) std::fprintf(stderr, "brickroll: --window is ignored with --headless\n");
    if (out.renderScale && out.headless) std::fprintf(stderr, "brickroll: --render-scale is ignored with --headless\n");
    return std::nullopt;
}

}  // namespace app
