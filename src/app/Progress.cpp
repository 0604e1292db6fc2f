// SPDX-License-Identifier: MIT
// The progress line of long headless runs.
#include "app/Progress.h"

#include <unistd.h>

namespace app {

// Formats a run's figures as one line of text and redraws it in place on a stream. Update drops
// calls that come too soon, Finish skips that check, and both go through Draw, which stores the
// time and length the next call compares against.
std::string FormatProgress(const ProgressFigures& figures) {
    char text[160];
    char wanted[24] = "";
    if (figures.levelsWanted) std::snprintf(wanted, sizeof wanted, "/%d", *figures.levelsWanted);
    // Guards the division: 120 game seconds in 10 real ones give 12.0x, while zero real time
    // leaves the ratio out.
    if (figures.realSeconds > 0.0) {
        std::snprintf(text, sizeof text, "levels %d%s  deaths %d  game %.0f s  %.1fx real time",
                      figures.levelsWon, wanted, figures.deaths, figures.gameSeconds,
                      figures.gameSeconds / figures.realSeconds);
    } else {
        std::snprintf(text, sizeof text, "levels %d%s  deaths %d  game %.0f s", figures.levelsWon,
                      wanted, figures.deaths, figures.gameSeconds);
    }
    return text;
}

bool ProgressLine::WantedOnStandardError(bool asked) {
    return asked || isatty(fileno(stderr)) != 0;
}

void ProgressLine::Update(const ProgressFigures& figures) {
    if (!_enabled) return;
    if (_drawn && figures.realSeconds - _lastDrawn < _interval) return;
    Draw(figures);
}

void ProgressLine::Finish(const ProgressFigures& figures) {
    if (!_enabled) return;
    Draw(figures);
    std::fputc('\n', _out);
    std::fflush(_out);
    // A later Update then draws at once, with no padding, on the fresh line.
    _drawn = false;
    _lastLength = 0;
}

void ProgressLine::Draw(const ProgressFigures& figures) {
    std::string line = FormatProgress(figures);
    // Taken before padding, so after 50 characters a line of 46 gets 4 spaces but is remembered as
    // 46.
    const std::size_t length = line.size();
    // Wipe the tail of a longer previous line
    if (length < _lastLength) line.append(_lastLength - length, ' ');
    std::fputc('\r', _out);
    std::fwrite(line.data(), 1, line.size(), _out);
    std::fflush(_out);
    _drawn = true;
    _lastDrawn = figures.realSeconds;
    _lastLength = length;
}

}  // namespace app
