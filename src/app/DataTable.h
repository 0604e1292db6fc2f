// SPDX-License-Identifier: MIT
// Validated reading of scene data: every key typed, ranged and named in errors.
#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Curve.h"

namespace toml {
inline namespace v3 {
class table;
}
}  // namespace toml

namespace app {

// A problem in a data file: the message names the file, the key and what was expected.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One table of a data file. Each getter checks type and range and remembers the key;
// Finish() rejects keys nobody asked for (a typo in the file).
class DataTable {
public:
    DataTable(std::shared_ptr<const toml::table> root, const toml::table& table, std::string file, std::string path);

    float Float(std::string_view key, float min, float max);
    int Int(std::string_view key, int min, int max);
    bool Bool(std::string_view key);
    std::string String(std::string_view key, std::size_t maxLength = 4096);
    // A colour as [r, g, b, a] with channels 0..255 (returned in 0..1).
    glm::vec4 Color(std::string_view key);
    // The same colour kept as 0..255 channels.
    glm::ivec4 Color255(std::string_view key);
    // A list of colours [[r, g, b, a], ...] with 0..255 channels.
    std::vector<glm::ivec4> Color255Array(std::string_view key, std::size_t minCount, std::size_t maxCount);
    // A keyed curve: an array of [time, value, inTangent, outTangent] (tangents optional).
    engine::Curve Curve(std::string_view key, float minValue, float maxValue);
    std::vector<float> FloatArray(std::string_view key, float min, float max, std::size_t minCount,
                                  std::size_t maxCount);
    DataTable Table(std::string_view key);
    std::vector<DataTable> TableArray(std::string_view key, std::size_t minCount, std::size_t maxCount);
    bool Has(std::string_view key) const;

    // Throws DataError if the table holds keys that were never read.
    void Finish() const;

    const std::string& Path() const { return _path; }
    const std::string& File() const { return _file; }

    // Error text for a key of this table.
    [[noreturn]] void Fail(std::string_view key, const std::string& expected) const;

private:
    std::string KeyPath(std::string_view key) const;
    const void* Node(std::string_view key, const char* expected);

    std::shared_ptr<const toml::table> _root;  // keeps the parsed document alive
    const toml::table* _table;
    std::string _file;
    std::string _path;
    std::set<std::string, std::less<>> _read;
};

// Parses TOML text into a root table; throws DataError with file, line and reason.
DataTable ParseDataText(std::string_view text, const std::string& file);
// Reads and parses a data file; throws DataError when it is missing or malformed.
DataTable LoadDataFile(const std::string& path);

}  // namespace app
