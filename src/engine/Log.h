// SPDX-License-Identifier: MIT
// The development log: lines for developers, never shown to the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes lines to the log file (when opened) and to standard error (when enabled).
// Note: the text of a line is written exactly as given; nothing in it is interpreted.
class Log {
public:
    // Sends lines to a file (appended); an empty path keeps only the other sinks. A file
    // that reaches MaxFileBytes becomes the one older file ("brickroll.1.log") and a new
    // one starts. A file that cannot be opened is said on standard error, and errors go
    // there instead, so that what a message points to is still somewhere.
    static void Open(const std::string& filePath, bool toStandardError);
    // The file lines are written to (empty when none is open).
    static const std::string& FilePath();
    // Where a message can send the player for the details: "the log, FILE" or "standard error".
    static std::string WhereErrorsGo();
    static constexpr std::size_t MaxFileBytes = 4u << 20;
    static void Close();

    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);

    // The most recent lines (up to a few hundred), for tests.
    static std::vector<std::string> Recent();
    static void ClearRecent();
};

}  // namespace engine
