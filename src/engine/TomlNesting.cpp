// SPDX-License-Identifier: MIT
// How deeply TOML text nests its tables, keys and arrays, measured before it is parsed.
#include "engine/TomlNesting.h"

#include <vector>

namespace engine {

namespace {

enum class Reading {
    Key,     // a key's parts, up to its '='
    Header,  // a [table] or [[array of tables]] header's parts, up to its ']'
    Value,   // a value, or what follows a header on its line
};

// An open array or inline table, and its own depth (an array's items lie one deeper, an
// inline table's keys as deep as their parts take them).
struct Open {
    bool table;
    int depth;
};

// Index just past the string that starts at `i` (a quote), or text.size() if it never
// ends; counts the lines it spans. A single-line string ends at the end of its line at
// the latest, where the parser will find it unterminated.
std::size_t SkipString(std::string_view text, std::size_t i, std::size_t& line) {
    const char quote = text[i];
    const bool escapes = quote == '"';
    const bool multiLine = text.compare(i, 3, std::string(3, quote)) == 0;
    i += multiLine ? 3 : 1;
    while (i < text.size()) {
        const char c = text[i];
        if (escapes && c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++line;
            i += 2;
            continue;
        }
        if (c == '\n') {
            if (!multiLine) return i;
            ++line;
        }
        if (c == quote) {
            if (!multiLine) return i + 1;
            if (text.compare(i, 3, std::string(3, quote)) == 0) {
                // Up to two more quotes may belong to the string itself ("""a"""")
                i += 3;
                for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) ++i;
                return i;
            }
        }
        ++i;
    }
    return i;
}

}  // namespace

std::optional<TomlNestingFault> FindTooDeepNesting(std::string_view text, int limit) {
    std::vector<Open> open;
    std::size_t line = 1;
    int tableDepth = 0;  // of the last header
    Reading reading = Reading::Key;
    int parts = 0;         // of the key or header being read
    bool inPart = false;   // within a part of the key or header (a dot starts the next)
    bool arrayOfTables = false;
    int valueDepth = 0;    // of the value being read

    const auto tooDeep = [&](int depth) -> std::optional<TomlNestingFault> {
        if (depth <= limit) return std::nullopt;
        return TomlNestingFault{line, "nested more than " + std::to_string(limit) + " levels deep; expected at most " +
                                          std::to_string(limit) + " levels of tables, dotted keys and arrays"};
    };
    // Where the parts of a key or header start from
    const auto keyBase = [&] {
        if (reading == Reading::Header) return 0;
        return open.empty() ? tableDepth : open.back().depth;
    };
    const auto startKey = [&] {
        reading = Reading::Key;
        parts = 0;
        inPart = false;
    };

    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            // A line ends a key = value at the top; arrays (and inline tables, for
            // parsers that let them) go on over lines.
            if (open.empty()) startKey();
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            if (reading != Reading::Value) inPart = false;
            ++i;
            continue;
        }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }

        switch (reading) {
            case Reading::Key:
            case Reading::Header:
                if (reading == Reading::Key && parts == 0 && open.empty() && c == '[') {
                    reading = Reading::Header;
                    arrayOfTables = i + 1 < text.size() && text[i + 1] == '[';
                    i += arrayOfTables ? 2 : 1;
                    continue;
                }
                if (c == '.') {
                    inPart = false;
                    ++i;
                    continue;
                }
                if (reading == Reading::Header && c == ']') {
                    tableDepth = parts + (arrayOfTables ? 1 : 0);
                    if (auto fault = tooDeep(tableDepth)) return fault;
                    i += arrayOfTables ? 2 : 1;
                    // Only a comment may follow on the line
                    reading = Reading::Value;
                    continue;
                }
                if (reading == Reading::Key && c == '=') {
                    valueDepth = keyBase() + parts;
                    reading = Reading::Value;
                    ++i;
                    continue;
                }
                if (reading == Reading::Key && c == '}' && !open.empty() && open.back().table) {
                    // An empty inline table, or one closed right after a comma
                    open.pop_back();
                    reading = Reading::Value;
                    ++i;
                    continue;
                }
                if (!inPart) {
                    ++parts;
                    inPart = true;
                    if (auto fault = tooDeep(keyBase() + parts)) return fault;
                }
                i = (c == '"' || c == '\'') ? SkipString(text, i, line) : i + 1;
                continue;

            case Reading::Value:
                if (c == '"' || c == '\'') {
                    i = SkipString(text, i, line);
                    continue;
                }
                if (c == '[') {
                    if (auto fault = tooDeep(valueDepth + 1)) return fault;
                    open.push_back({false, valueDepth});
                    ++valueDepth;
                    ++i;
                    continue;
                }
                if (c == '{') {
                    open.push_back({true, valueDepth});
                    startKey();
                    ++i;
                    continue;
                }
                if (c == ']' || c == '}') {
                    // Stray brackets are the parser's to report
                    if (!open.empty()) open.pop_back();
                    ++i;
                    continue;
                }
                if (c == ',' && !open.empty()) {
                    if (open.back().table)
                        startKey();
                    else
                        valueDepth = open.back().depth + 1;
                }
                ++i;
                continue;
        }
    }
    return std::nullopt;
}

}  // namespace engine
