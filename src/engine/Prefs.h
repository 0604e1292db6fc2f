// SPDX-License-Identifier: MIT
// The preferences store: integers by key in one human-readable file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A key the game stores, with the value it starts from and the values it accepts.
// Note: a stored value outside [min, max] is damage, not a setting.
struct PrefsKey {
    std::string_view name;
    int defaultValue;
    int min;
    int max;
};

// Integers by key, kept in a TOML file (`Key = 12` per line).
// Every change is written at once and atomically (a temporary file made afresh, flush,
// rename), so a crash leaves the old or the new file, never a mix. With writes in the
// background the file is written the same way on a thread of the store's own, so that a
// frame never waits for the disk; changes that come while a write is under way are
// written together right after it, and Flush (also on destruction) waits for them. A file the
// system will not let us read (no permission, a looped link, an input/output error) is not
// damage: the store starts from defaults, says so in the development log, and neither writes
// over nor moves the file for as long as it lives, so that the saves are there again once the
// file can be read. A file that is not a prefs file at all (not TOML, too large, a folder, a
// pipe) is moved aside (same name + ".damaged.N"), reported in the development log, and the
// store starts from defaults. A readable file with damaged values (not an integer, not 32
// bits, outside the range of its key) is first copied aside the same way; those keys then
// start from their defaults and every other key is kept. The newest damaged copies are
// kept, the oldest removed.
class Prefs {
public:
    using Values = std::map<std::string, int, std::less<>>;
    // Damaged copies kept beside the file; older ones are removed.
    static constexpr int kDamagedCopiesKept = 10;

    // An empty path gives a store that lives in memory only. `keys` gives the known keys
    // their ranges; other keys accept any 32-bit integer.
    explicit Prefs(std::filesystem::path file, std::vector<PrefsKey> keys = {});
    // Waits for the writes still under way.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Writes the file on a thread of its own from now on (where the platform has threads;
    // elsewhere every write stays at once). The handlers below then run in Poll or Flush.
    void WriteInBackground();
    // Reports the background writes finished since the last call: the handlers run here,
    // on the caller's thread. Cheap when there is nothing to report (call it every frame).
    void Poll();
    // Waits until every change so far is in the file (or has failed), then Poll.
    void Flush();

    // The stored value, or the key's default (0 for a key with no range given).
    int GetInt(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    // Note: a value outside a known key's range is a fault of the caller; it is brought
    // into the range, and the log says so, so that the next launch does not see damage.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Path of the file, and of the last copy of a damaged file (empty if none).
    const std::filesystem::path& File() const { return _file; }
    const std::filesystem::path& DamagedCopy() const { return _damagedCopy; }
    // What was found damaged when the file was read, in words (empty if nothing), and
    // whether that was the whole file (every key started from its default).
    const std::string& Damage() const { return _damage; }
    bool WholeFileDamaged() const { return _wholeFileDamaged; }
    // Why the file could not be read (empty if it was read or is not there). When set, the
    // values live in memory only: nothing is written this time.
    const std::string& ReadFailure() const { return _readFailure; }
    // False when the last write failed (disk full, no permission); values stay in memory.
    // Note: with writes in the background, as known at the last Poll or Flush.
    bool LastWriteSucceeded() const { return _lastWriteOk; }
    // Called with the reason when writing starts failing (once, until a write succeeds again).
    void SetWriteFailedHandler(std::function<void(const std::string& reason)> handler) {
        _writeFailed = std::move(handler);
    }
    // Called after each write that reached the file (a browser copies its files to lasting
    // storage only when asked).
    void SetWrittenHandler(std::function<void()> handler) { _written = std::move(handler); }

    // Writes of the file asked for so far (one per change), for the run's figures.
    std::int64_t SaveCount() const { return _saveCount; }

    // Reads a file's content: false with a reason if it is not a prefs file at all;
    // otherwise the good values, and one line per damaged key in `damaged`.
    static bool Parse(std::string_view text, const std::vector<PrefsKey>& keys, Values& values,
                      std::vector<std::string>& damaged, std::string& problem);
    // The file's content for these values, readable by a person and by Parse.
    static std::string Format(const Values& values);

private:
    class Writer;

    void Load();
    void Save();
    // What one write came to: the log line and the handlers.
    void Report(bool ok, const std::string& reason);
    const PrefsKey* Known(std::string_view key) const;
    // A fresh name beside the file for a damaged copy; removes the oldest copies so that
    // at most kDamagedCopiesKept remain once the new one is made.
    std::filesystem::path NextDamagedCopyPath() const;

    std::filesystem::path _file;
    std::vector<PrefsKey> _keys;
    std::filesystem::path _damagedCopy;
    std::string _damage;
    bool _wholeFileDamaged = false;
    std::string _readFailure;
    Values _values;
    bool _lastWriteOk = true;
    std::function<void(const std::string&)> _writeFailed;
    std::function<void()> _written;
    std::unique_ptr<Writer> _writer;
    std::int64_t _saveCount = 0;
};

}  // namespace engine
