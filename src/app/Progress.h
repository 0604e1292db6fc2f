// SPDX-License-Identifier: MIT
// The one-line progress report of a long headless run, redrawn in place on a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace app {

// What the progress line shows.
struct ProgressFigures {
    int levelsWon = 0;
    // Levels to win before the run stops, if the run has that limit.
    std::optional<int> levelsWanted;
    int deaths = 0;
    // Seconds of game played and seconds of real time taken.
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
};

// The line's text, without the carriage return: levels won (of how many), deaths, and how
// much faster than real time the game runs.
std::string FormatProgress(const ProgressFigures& figures);

// Redraws the progress line on a stream, at most every `interval` real seconds, each time
// over the previous one ('\r', padded to wipe what was longer); Finish ends it with a new line.
// Note: a disabled line writes nothing at all (standard error that is not a terminal,
// unless asked for).
class ProgressLine {
public:
    ProgressLine(std::FILE* out, bool enabled, double interval = 0.25)
        : _out(out), _enabled(enabled), _interval(interval) {}

    // Whether a run's progress goes to standard error: when it is a terminal, or when asked.
    static bool WantedOnStandardError(bool asked);

    // Redraws the line if `interval` has passed since the last drawing.
    void Update(const ProgressFigures& figures);
    // Draws the final figures and ends the line (only if anything was drawn or is due).
    void Finish(const ProgressFigures& figures);
    bool Enabled() const { return _enabled; }

private:
    void Draw(const ProgressFigures& figures);

    std::FILE* _out;
    bool _enabled;
    double _interval;
    bool _drawn = false;
    double _lastDrawn = 0.0;
    std::size_t _lastLength = 0;
};

}  // namespace app
