// SPDX-License-Identifier: MIT
// JSON text with escaped strings and finite numbers.
#include "app/Json.h"

#include <cmath>
#include <cstdio>

#include "engine/NumberText.h"

namespace app {

// Runs before each key, value or opening bracket and decides whether a comma is due. In
// {"a":1,"b":2} the key a finds the container's flag true, writes no comma and clears it; the
// value 1 only uses up _afterKey; the key b finds the flag false and writes the comma.
void Json::Separate() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_first.empty()) {
        if (!_first.back()) _out << ",";
        _first.back() = false;
    }
}

Json& Json::BeginObject() {
    Separate();
    _out << "{";
    // Pushed after Separate, which must still see the enclosing container's flag.
    _first.push_back(true);
    return *this;
}

Json& Json::EndObject() {
    _out << "}";
    // Needs a matching Begin call, since popping an empty vector is undefined behaviour.
    _first.pop_back();
    return *this;
}

Json& Json::BeginArray() {
    Separate();
    _out << "[";
    _first.push_back(true);
    return *this;
}

Json& Json::EndArray() {
    _out << "]";
    _first.pop_back();
    return *this;
}

Json& Json::Key(std::string_view key) {
    Separate();
    WriteString(key);
    _out << ":";
    _afterKey = true;
    return *this;
}

Json& Json::Value(std::string_view text) {
    Separate();
    WriteString(text);
    return *this;
}

void Json::WriteString(std::string_view text) {
    _out << '"';
    for (const char c : text) {
        switch (c) {
            case '"': _out << "\\\""; break;
            case '\\': _out << "\\\\"; break;
            case '\n': _out << "\\n"; break;
            case '\r': _out << "\\r"; break;
            case '\t': _out << "\\t"; break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and above would be negative
                // and get escaped, while here UTF-8 passes through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    _out << buf;
                } else {
                    _out << c;
                }
        }
    }
    _out << '"';
}

Json& Json::Value(double number) {
    Separate();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(number)) {
        _out << "null";
    } else {
        char buf[32];
        // Keeps six significant digits, so 1234567.0 becomes 1.23457e+06.
        std::snprintf(buf, sizeof buf, "%.6g", number);
        _out << buf;
    }
    return *this;
}

Json& Json::Value(float number) {
    Separate();
    if (!std::isfinite(number)) {
        _out << "null";
    } else {
        _out << engine::ShortestText(number);
    }
    return *this;
}

Json& Json::Value(long long number) {
    Separate();
    _out << number;
    return *this;
}

Json& Json::Value(bool flag) {
    Separate();
    _out << (flag ? "true" : "false");
    return *this;
}

Json& Json::Null() {
    Separate();
    _out << "null";
    return *this;
}

}  // namespace app
