// SPDX-License-Identifier: MIT
// The preferences store: integers by key in one human-readable file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Integers by key, kept in a TOML file (`Key = 12` per line).
// Every change is written at once and atomically (temporary file, flush, rename), so a
// crash leaves the old or the new file, never a mix. A file that cannot be read is
// moved aside (same name + ".damaged"), reported in the development log, and the store
// starts from defaults. Keys whose value is not an integer are skipped and reported.
class Prefs {
public:
    // An empty path gives a store that lives in memory only.
    explicit Prefs(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Path of the file, and of the copy a damaged file was moved to (empty if none).
    const std::filesystem::path& File() const { return _file; }
    const std::filesystem::path& DamagedCopy() const { return _damagedCopy; }
    // False when the last write failed (disk full, no permission); values stay in memory.
    bool LastWriteSucceeded() const { return _lastWriteOk; }

    // Reads a file's content into values; false with a reason if it is not a prefs file.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& values, std::string& problem);

private:
    void Load();
    void Save();

    std::filesystem::path _file;
    std::filesystem::path _damagedCopy;
    std::map<std::string, int, std::less<>> _values;
    bool _lastWriteOk = true;
};

}  // namespace engine
