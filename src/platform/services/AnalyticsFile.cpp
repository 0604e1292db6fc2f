// SPDX-License-Identifier: MIT
// The analytics log: one JSON object per line, appended to a file in the data folder.
#include "platform/services/AnalyticsFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

// Builds one JSON object at a time in a shared line buffer and appends it to a size-capped file.
// Begin resets the buffer and writes the leading fields, the Add calls extend it and can be
// chained, and End closes the object, rotates the file if needed, then writes and flushes. The
// stream's error state is the switch for dropping: once it is set, lines are still built but End
// discards them.
AnalyticsFile::AnalyticsFile(const std::filesystem::path& path, const engine::Time& time) : _time(time), _path(path) {
    // Never waits on a pipe planted at the path, and never joins this run's first line to a
    // line an earlier run left cut short.
    std::string problem;
    if (!engine::ReadyToAppend(path, problem)) {
        engine::Log::Warn("Analytics: " + path.string() + " " + problem + "; reports are dropped");
        _out.setstate(std::ios::badbit);
        return;
    }
    _out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!_out) engine::Log::Warn("Analytics: cannot open " + path.string() + " for appending; reports are dropped");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Bytes from earlier runs count towards the cap; a size that cannot be read counts as 0.
    _fileBytes = ec ? 0 : static_cast<std::int64_t>(size);
}

void AnalyticsFile::Rotate() {
    _out.close();
    std::filesystem::path older = _path;
    older.replace_extension();
    // "analytics.jsonl" loses its extension, then gains ".1.jsonl". The rename replaces an older
    // file of that name, so one is kept.
    older += ".1" + _path.extension().string();
    std::error_code ec;
    std::filesystem::rename(_path, older, ec);
    if (ec) {
        // Nothing is written over: the lines are dropped from here on.
        engine::Log::Warn("Analytics: cannot move the full " + _path.string() + " aside (" + ec.message() +
                          "); reports are dropped");
        // The stream stays closed, so End's next write fails and sets the error state that drops
        // later lines.
        return;
    }
    _out.clear();
    _out.open(_path, std::ios::out | std::ios::trunc | std::ios::binary);
    _fileBytes = 0;
}

void AnalyticsFile::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += Hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                    out += Hex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The leading comma is valid because Begin has already written "t".
void AnalyticsFile::AppendKey(std::string_view key) {
    _line += ", ";
    AppendQuoted(_line, key);
    _line += ": ";
}

AnalyticsFile& AnalyticsFile::Begin(std::string_view sdk, std::string_view op) {
    _line.clear();
    _line += "{\"t\": ";
    // printf rather than to_chars: not every standard library writes floating point with it.
    char number[48];
    const int length = std::snprintf(number, sizeof number, "%.3f", static_cast<double>(_time.UnscaledTime()));
    // snprintf returns the untruncated length, or a negative value on error, so it is clamped to
    // 0..47.
    _line.append(number, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof number) - 1)));
    AddText("sdk", sdk);
    AddText("op", op);
    return *this;
}

AnalyticsFile& AnalyticsFile::AddText(std::string_view key, std::string_view text) {
    AppendKey(key);
    AppendQuoted(_line, text);
    return *this;
}

AnalyticsFile& AnalyticsFile::AddInteger(std::string_view key, std::int64_t number) {
    AppendKey(key);
    // The longest 64-bit value takes 20 characters with its sign.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    _line.append(digits, result.ptr);
    return *this;
}

AnalyticsFile& AnalyticsFile::AddFlag(std::string_view key, bool flag) {
    AppendKey(key);
    _line += flag ? "true" : "false";
    return *this;
}

void AnalyticsFile::End() {
    _line += "}\n";
    if (!_out) return;
    // With 4194300 bytes in the file, a 10-byte line passes 4194304 and rotates first. An empty
    // file never rotates, so an oversized line is still written.
    if (_fileBytes > 0 && _fileBytes + static_cast<std::int64_t>(_line.size()) > MaxFileBytes) Rotate();
    // Rotation may have failed to open the new file.
    if (!_out) return;
    _fileBytes += static_cast<std::int64_t>(_line.size());
    _out.write(_line.data(), static_cast<std::streamsize>(_line.size()));
    _out.flush();
    if (_out) ++_linesWritten;
}

}  // namespace platform
