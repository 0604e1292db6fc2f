// SPDX-License-Identifier: MIT
// Preferences file: TOML read with toml++, written atomically through a temporary file.
#include "engine/Prefs.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <system_error>

#include <toml++/toml.h>

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/ShownText.h"
#include "engine/TomlNesting.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A preferences file is a handful of lines; anything this big is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a new file; never follows a link planted at the path, never reuses a file.
bool WriteNewFile(const fs::path& path, const std::string& data, bool durable, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, data) && (!durable || ::fsync(fd) == 0);
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool IsBareKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// A key as TOML writes it: bare when it can be, else a quoted string with every control
// character escaped, so that any key reads back as itself.
std::string QuotedKey(std::string_view key) {
    if (IsBareKey(key)) return std::string(key);
    std::string out = "\"";
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const PrefsKey* FindKey(const std::vector<PrefsKey>& keys, std::string_view name) {
    for (const PrefsKey& k : keys)
        if (k.name == name) return &k;
    return nullptr;
}

// The number of a damaged copy from its file name, or -1 if the name is not one.
long long DamagedCopyNumber(const std::string& name, const std::string& prefix) {
    if (name == prefix) return 0;  // the unnumbered name of older versions
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != '.')
        return -1;
    long long n = 0;
    for (std::size_t i = prefix.size() + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || n > LLONG_MAX / 10 - 10) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Writes the whole file through a temporary one made afresh and a rename, both made
// durable: a crash leaves the old file or the new one. Saves kept as a link to a file (in
// a synchronised folder, say) stay a link: the file it points to is the one replaced.
bool WriteFileAtomically(const fs::path& path, const std::string& data, std::string& reason) {
    fs::path file = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode)) {
        char target[PATH_MAX];
        if (::realpath(path.c_str(), target)) file = target;
    }
    fs::path tmp = file;
    tmp += ".tmp";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // A temporary file left by a crash, or anything planted under its name, is removed
    // (a link itself, never what it points to) and the file is made afresh.
    ::unlink(tmp.c_str());
    bool ok = WriteNewFile(tmp, data, true, reason);
    if (!ok && errno == EEXIST) {
        // Something that cannot be removed stands at that name (a folder): a name of the
        // write's own is used instead, so that the saves are never blocked by it.
        std::string name = file.string() + ".XXXXXX.tmp";
        const int fd = ::mkstemps(name.data(), 4);
        if (fd >= 0) {
            ::close(fd);
            tmp = name;
            ::unlink(tmp.c_str());
            ok = WriteNewFile(tmp, data, true, reason);
        }
    }
    if (!ok) reason = tmp.string() + ": " + reason;
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        reason = std::strerror(errno);
        ::unlink(tmp.c_str());
        ok = false;
    }
    if (ok && file.has_parent_path()) {
        // Make the rename itself durable.
        const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return ok;
}

}  // namespace

// The thread that writes the file. It holds the newest content not yet written: changes
// that come while a write is under way replace it, so the next write has them all.
class Prefs::Writer {
public:
    using Result = std::pair<bool, std::string>;

    explicit Writer(fs::path file) : _file(std::move(file)), _thread([this] { Run(); }) {}
    ~Writer() {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void Submit(std::string data) {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _pending = std::move(data);
            _hasPending = true;
        }
        _wake.notify_all();
    }

    std::vector<Result> TakeResults() {
        std::vector<Result> taken;
        if (!_hasResults.load(std::memory_order_acquire)) return taken;
        const std::lock_guard<std::mutex> lock(_mutex);
        taken.swap(_results);
        _hasResults.store(false, std::memory_order_release);
        return taken;
    }

    void WaitUntilIdle() {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [this] { return !_hasPending && !_writing; });
    }

private:
    void Run() {
#if defined(__linux__)
        // Named, so that a look at the running game (or a test) can tell saves are written here
        pthread_setname_np(pthread_self(), "prefs-writer");
#endif
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _hasPending || _stop; });
            // Everything submitted is written before the thread ends.
            if (!_hasPending) return;
            std::string data = std::move(_pending);
            _hasPending = false;
            _writing = true;
            lock.unlock();
            std::string reason;
            const bool ok = WriteFileAtomically(_file, data, reason);
            lock.lock();
            _writing = false;
            _results.emplace_back(ok, std::move(reason));
            _hasResults.store(true, std::memory_order_release);
            _idle.notify_all();
        }
    }

    const fs::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::string _pending;
    bool _hasPending = false;
    bool _writing = false;
    bool _stop = false;
    std::vector<Result> _results;
    std::atomic<bool> _hasResults{false};
    // Last: it starts running once everything above is made.
    std::thread _thread;
};

Prefs::Prefs(std::filesystem::path file, std::vector<PrefsKey> keys) : _file(std::move(file)), _keys(std::move(keys)) {
    for ([[maybe_unused]] const PrefsKey& k : _keys)
        assert(k.min <= k.defaultValue && k.defaultValue <= k.max && "a key's default lies in its range");
    Load();
}

const PrefsKey* Prefs::Known(std::string_view key) const { return FindKey(_keys, key); }

bool Prefs::Parse(std::string_view text, const std::vector<PrefsKey>& keys, Values& values,
                  std::vector<std::string>& damaged, std::string& problem) {
    // Text nested deeply enough to run the parser out of stack never reaches it
    if (const auto fault = FindTooDeepNesting(text)) {
        problem = "is not a preferences file (line " + std::to_string(fault->line) + ": " + fault->description + ")";
        return false;
    }
    toml::table table;
    try {
        table = toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::ostringstream out;
        out << "is not a TOML file (line " << e.source().begin.line << ": " << ShownPath(e.description()) << ")";
        problem = out.str();
        return false;
    }
    for (const auto& [name, node] : table) {
        const std::string key(name.str());
        const auto* v = node.as_integer();
        if (!v) {
            damaged.push_back("'" + ShownText(key) + "' is not an integer");
            continue;
        }
        const std::int64_t value = v->get();
        if (value < INT_MIN || value > INT_MAX) {
            damaged.push_back("'" + ShownText(key) + "' = " + std::to_string(value) + " is not a 32-bit integer");
            continue;
        }
        const PrefsKey* known = FindKey(keys, key);
        if (known && (value < known->min || value > known->max)) {
            damaged.push_back("'" + ShownText(key) + "' = " + std::to_string(value) + " is outside " + std::to_string(known->min) +
                              " to " + std::to_string(known->max));
            continue;
        }
        values[key] = static_cast<int>(value);
    }
    return true;
}

std::string Prefs::Format(const Values& values) {
    std::string out = "# Brickroll preferences: integers by key.\n";
    for (const auto& [key, value] : values) out += QuotedKey(key) + " = " + std::to_string(value) + "\n";
    return out;
}

fs::path Prefs::NextDamagedCopyPath() const {
    const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
    const std::string prefix = _file.filename().string() + ".damaged";
    std::vector<std::pair<long long, fs::path>> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long long n = DamagedCopyNumber(it->path().filename().string(), prefix);
        if (n >= 0) copies.emplace_back(n, it->path());
    }
    std::sort(copies.begin(), copies.end());
    // The oldest go, so that the new copy makes kDamagedCopiesKept.
    const std::size_t keep = kDamagedCopiesKept - 1;
    for (std::size_t i = 0; copies.size() > keep && i < copies.size() - keep; ++i) fs::remove(copies[i].second, ec);
    const long long next = copies.empty() ? 1 : copies.back().first + 1;
    fs::path aside = _file;
    aside += ".damaged." + std::to_string(next);
    return aside;
}

void Prefs::Load() {
    if (_file.empty()) return;
    std::error_code ec;
    // Not there is a first launch; a path the system cannot even look at (a looped link, a
    // folder on the way without permission) is read below and found unreadable.
    if (!fs::exists(_file, ec) && !ec) return;

    std::string problem;
    std::string text;
    Values values;
    std::vector<std::string> damaged;
    int systemError = 0;
    const bool read = ReadFileText(_file, kMaxFileBytes, FileKind::PlainOnly, text, problem, &systemError);
    if (!read && systemError != 0) {
        // The saves may be whole behind a permission or a failing disk: keep away from them.
        _readFailure = problem;
        Log::Error("preferences file " + _file.string() + " " + problem +
                   "; playing from defaults, and nothing is saved this time so that the file stays as it is");
        return;
    }
    if (read && Parse(text, _keys, values, damaged, problem)) {
        _values = std::move(values);
        if (damaged.empty()) return;

        // Keep the file as it was for a person to look at, then go on without the damaged
        // keys: they start from their defaults, every other key is kept.
        std::string list;
        for (const std::string& d : damaged) list += (list.empty() ? "" : ", ") + d;
        _damage = list;
        const fs::path aside = NextDamagedCopyPath();
        std::string reason;
        if (WriteNewFile(aside, text, true, reason)) {
            _damagedCopy = aside;
            Log::Error("preferences file " + _file.string() + ": " + list + "; a copy is kept at " + aside.string() +
                       "; those keys start from their defaults");
            Save();
        } else {
            Log::Error("preferences file " + _file.string() + ": " + list + "; no copy could be kept (" + reason +
                       "); those keys start from their defaults");
        }
        return;
    }

    // Keep the damaged file for a person to look at, and start afresh.
    _damage = "the file " + problem;
    _wholeFileDamaged = true;
    const fs::path aside = NextDamagedCopyPath();
    fs::rename(_file, aside, ec);
    _damagedCopy = ec ? fs::path{} : aside;
    Log::Error("preferences file " + _file.string() + " " + problem + "; " +
               (ec ? "it could not be moved aside (" + ec.message() + ")" : "moved to " + aside.string()) +
               "; using defaults");
}

int Prefs::GetInt(std::string_view key) const {
    const PrefsKey* known = Known(key);
    return GetInt(key, known ? known->defaultValue : 0);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Prefs::SetInt(std::string_view key, int value) {
    if (const PrefsKey* known = Known(key); known && (value < known->min || value > known->max)) {
        const int kept = std::clamp(value, known->min, known->max);
        Log::Error("preferences: " + std::to_string(value) + " for '" + std::string(key) + "' is outside " +
                   std::to_string(known->min) + " to " + std::to_string(known->max) + "; " + std::to_string(kept) +
                   " is stored");
        value = kept;
    }
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return;
    _values[std::string(key)] = value;
    Save();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    Save();
}

void Prefs::Save() {
    if (_file.empty() || !_readFailure.empty()) return;
    ++_saveCount;
    std::string data = Format(_values);
    if (_writer) {
        _writer->Submit(std::move(data));
        return;
    }
    std::string reason;
    const bool ok = WriteFileAtomically(_file, data, reason);
    Report(ok, reason);
}

void Prefs::WriteInBackground() {
#if !defined(__EMSCRIPTEN__)
    if (!_writer && !_file.empty() && _readFailure.empty()) _writer = std::make_unique<Writer>(_file);
#endif
}

void Prefs::Poll() {
    if (!_writer) return;
    for (const auto& [ok, reason] : _writer->TakeResults()) Report(ok, reason);
}

void Prefs::Flush() {
    if (!_writer) return;
    _writer->WaitUntilIdle();
    Poll();
}

// The handlers may belong to what is being torn down: a last failure goes to the log only.
Prefs::~Prefs() {
    _writeFailed = nullptr;
    _written = nullptr;
    Flush();
}

void Prefs::Report(bool ok, const std::string& reason) {
    if (!ok && _lastWriteOk) {
        Log::Error("preferences: cannot write " + _file.string() + " (" + reason + ")");
        if (_writeFailed) _writeFailed(reason);
    }
    _lastWriteOk = ok;
    if (ok && _written) _written();
}

}  // namespace engine
