// SPDX-License-Identifier: MIT
// The analytics log: one JSON object per line, appended to a file in the data folder.
#include "platform/services/AnalyticsFile.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& path, const engine::Time& time)
    : _time(time), _out(path, std::ios::out | std::ios::app | std::ios::binary) {
    if (!_out) engine::Log::Warn("Analytics: cannot open " + path.string() + " for appending; reports are dropped");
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

void AnalyticsFile::AppendKey(std::string_view key) {
    _line += ", ";
    AppendQuoted(_line, key);
    _line += ": ";
}

AnalyticsFile& AnalyticsFile::Begin(std::string_view sdk, std::string_view op) {
    _line.clear();
    _line += "{\"t\": ";
    char number[32];
    const auto result = std::to_chars(number, number + sizeof number, _time.UnscaledTime(), std::chars_format::fixed, 3);
    _line.append(number, result.ptr);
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
    _out.write(_line.data(), static_cast<std::streamsize>(_line.size()));
    _out.flush();
    if (_out) ++_linesWritten;
}

}  // namespace platform
