// SPDX-License-Identifier: MIT
// A small JSON writer for the program's machine-readable output.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Builds one JSON document into a string; the caller keeps objects and arrays balanced.
class Json {
public:
    Json& BeginObject();
    Json& EndObject();
    Json& BeginArray();
    Json& EndArray();
    // The key of the next value inside an object.
    Json& Key(std::string_view key);
    Json& Value(std::string_view text);
    Json& Value(const char* text) { return Value(std::string_view(text)); }
    Json& Value(double number);
    // The shortest text that reads back as this very float.
    Json& Value(float number);
    Json& Value(long long number);
    Json& Value(int number) { return Value(static_cast<long long>(number)); }
    Json& Value(bool flag);
    Json& Null();

    std::string Text() const { return _out.str(); }

private:
    void Separate();
    void WriteString(std::string_view text);
    std::ostringstream _out;
    std::vector<bool> _first;  // per open container: nothing written yet
    bool _afterKey = false;
};

}  // namespace app
