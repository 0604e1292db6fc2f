// SPDX-License-Identifier: MIT
// Preferences file: TOML read with toml++, written atomically through a temporary file.
#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <toml++/toml.h>

#include "engine/Log.h"

namespace engine {

namespace {

// A preferences file is a handful of lines; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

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

}  // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) { Load(); }

bool Prefs::Parse(std::string_view text, std::map<std::string, int, std::less<>>& values, std::string& problem) {
    toml::table table;
    try {
        table = toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::ostringstream out;
        out << "not a TOML file (line " << e.source().begin.line << ": " << e.description() << ")";
        problem = out.str();
        return false;
    }
    for (const auto& [key, node] : table) {
        const auto* v = node.as_integer();
        if (!v || v->get() < INT_MIN || v->get() > INT_MAX) {
            Log::Warn("preferences: key '" + std::string(key.str()) + "' is not a 32-bit integer; ignored");
            continue;
        }
        values[std::string(key.str())] = static_cast<int>(v->get());
    }
    return true;
}

void Prefs::Load() {
    if (_file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;

    std::string problem;
    std::string text;
    const auto size = std::filesystem::file_size(_file, ec);
    if (ec) {
        problem = "cannot be read (" + ec.message() + ")";
    } else if (size > kMaxFileBytes) {
        problem = "is too large to be a preferences file";
    } else {
        std::ifstream in(_file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (!in && !in.eof()) problem = "cannot be read";
        text = buffer.str();
    }
    std::map<std::string, int, std::less<>> values;
    if (problem.empty() && Parse(text, values, problem)) {
        _values = std::move(values);
        return;
    }

    // Keep the damaged file for a person to look at, and start afresh.
    std::filesystem::path aside = _file;
    aside += ".damaged";
    for (int i = 1; std::filesystem::exists(aside, ec) && i < 100; ++i) {
        aside = _file;
        aside += ".damaged." + std::to_string(i);
    }
    std::filesystem::rename(_file, aside, ec);
    _damagedCopy = ec ? std::filesystem::path{} : aside;
    Log::Error("preferences file " + _file.string() + " " + problem + "; " +
               (ec ? "it could not be moved aside" : "moved to " + aside.string()) + "; using defaults");
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Prefs::SetInt(std::string_view key, int value) {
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
    if (_file.empty()) return;
    toml::table table;
    for (const auto& [key, value] : _values) table.insert_or_assign(key, static_cast<std::int64_t>(value));
    std::ostringstream out;
    out << "# Brickroll preferences: integers by key.\n" << table << "\n";
    const std::string data = out.str();

    std::filesystem::path tmp = _file;
    tmp += ".tmp";
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), _file.c_str()) == 0;
    if (ok && _file.has_parent_path()) {
        // Make the rename itself durable.
        const int dir = ::open(_file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    if (!ok) {
        const std::string reason = std::strerror(errno);
        ::unlink(tmp.c_str());
        if (_lastWriteOk) Log::Error("preferences: cannot write " + _file.string() + " (" + reason + ")");
    }
    _lastWriteOk = ok;
}

}  // namespace engine
