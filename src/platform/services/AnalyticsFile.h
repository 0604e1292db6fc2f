// SPDX-License-Identifier: MIT
// The analytics log: one JSON object per line, appended to a file in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {
class Time;
}

namespace platform {

// Appends JSON lines shared by both analytics services. Every line starts with "t" (real
// seconds since the scene began), "sdk" and "op"; the caller adds its fields between
// Begin and End. Each line is flushed when it ends, so a crash loses at most the line
// being written.
// Note: a file that cannot be opened is reported once in the development log, and the
// lines are dropped; the game goes on. The file is capped at MaxFileBytes, keeping one
// older file.
class AnalyticsFile {
public:
    // Name of the file inside the data folder.
    static constexpr std::string_view FileName = "analytics.jsonl";

    // Opens `path` for appending; `time` is the clock of "t" and outlives this object.
    AnalyticsFile(const std::filesystem::path& path, const engine::Time& time);

    // Starts a line: {"t": ..., "sdk": sdk, "op": op
    AnalyticsFile& Begin(std::string_view sdk, std::string_view op);
    // Adds a field to the line being built.
    AnalyticsFile& AddText(std::string_view key, std::string_view text);
    AnalyticsFile& AddInteger(std::string_view key, std::int64_t number);
    AnalyticsFile& AddFlag(std::string_view key, bool flag);
    // Closes the line and writes it out.
    void End();

    // A file that would grow past this becomes the one older file ("analytics.1.jsonl")
    // and a new one starts.
    static constexpr std::int64_t MaxFileBytes = 4 << 20;

    // The file is open and the last line was written.
    bool IsGood() const { return _out.good(); }
    // Lines written since the file was opened.
    std::int64_t LinesWritten() const { return _linesWritten; }

    // Appends `text` as a JSON string (quotes included) with every special character escaped.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void AppendKey(std::string_view key);

    // Moves the full file aside as the older one and starts a new one.
    void Rotate();

    const engine::Time& _time;
    std::filesystem::path _path;
    std::int64_t _fileBytes = 0;
    std::ofstream _out;
    std::string _line;
    std::int64_t _linesWritten = 0;
};

}  // namespace platform
