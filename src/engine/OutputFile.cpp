// SPDX-License-Identifier: MIT
// A file the game writes whole or not at all: a recording, a sound file, a screenshot.
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The permissions a new file gets from this process (its umask, read without changing it).
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
        return static_cast<mode_t>(0666 & ~mask);
    }
    return 0644;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Fail(const char* what, int error) {
    if (!_failure.empty()) return;
    _failure = std::string(what) + " " + _path.string() + " (" + std::strerror(error) + ")";
}

bool OutputFile::Open(const fs::path& path, std::string& error) {
    Abandon();
    _failure.clear();
    _path = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = path.string() + " is a folder, not a file";
        return false;
    }
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or a pipe: written as it is, never waited on to open.
        _fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (_fd < 0) {
            const int e = errno;
            error = e == ENXIO ? path.string() + " is a pipe that nobody reads"
                               : "cannot write " + path.string() + " (" + std::strerror(e) + ")";
            return false;
        }
        ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    // A link to a file keeps being a link: the file it points to is replaced.
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) _path = resolved;
    }
    std::string name = _path.string() + ".XXXXXX.tmp";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    _fd = ::mkstemps(buffer.data(), 4);
    if (_fd < 0) {
        const int e = errno;
        const fs::path folder = _path.has_parent_path() ? _path.parent_path() : fs::path(".");
        error = e == ENOENT ? "the folder " + folder.string() + " does not exist"
                            : "cannot write " + path.string() + " (" + std::strerror(e) + ")";
        _path.clear();
        return false;
    }
    _temporary = buffer.data();
    ::fcntl(_fd, F_SETFD, FD_CLOEXEC);
    // The file gets the permissions of the one it replaces, or of any new file.
    ::fchmod(_fd, exists ? (info.st_mode & 07777) : NewFileMode());
    return true;
}

bool OutputFile::Write(const void* data, std::size_t bytes) {
    if (_fd < 0) return false;
    if (!_failure.empty()) return false;
    const char* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(_fd, at, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail("cannot write", n < 0 ? errno : EIO);
            return false;
        }
        at += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::WriteAt(std::uint64_t offset, const void* data, std::size_t bytes) {
    if (_fd < 0) return false;
    if (!_failure.empty()) return false;
    const char* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::pwrite(_fd, at, bytes, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail("cannot write", n < 0 ? errno : EIO);
            return false;
        }
        at += n;
        offset += static_cast<std::uint64_t>(n);
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::Commit(std::string& error) {
    if (_fd < 0) {
        error = _failure.empty() ? "nothing was written" : _failure;
        return false;
    }
    // Every byte is on the disk before the file takes the old one's place.
    if (!_temporary.empty() && _failure.empty() && ::fsync(_fd) != 0) Fail("cannot write", errno);
    if (::close(_fd) != 0) Fail("cannot write", errno);
    _fd = -1;
    if (!_temporary.empty()) {
        if (_failure.empty() && ::rename(_temporary.c_str(), _path.c_str()) != 0) Fail("cannot move the new file to", errno);
        if (!_failure.empty()) ::unlink(_temporary.c_str());
        _temporary.clear();
    }
    if (!_failure.empty()) {
        error = _failure;
        return false;
    }
    return true;
}

void OutputFile::Abandon() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (!_temporary.empty()) ::unlink(_temporary.c_str());
    _temporary.clear();
}

bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace engine
