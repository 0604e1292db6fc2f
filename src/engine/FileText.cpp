// SPDX-License-Identifier: MIT
// Reading a whole file from outside with a size limit, whatever lies at the path.
#include "engine/FileText.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// Reads a file whole into memory under a byte limit, and prepares a file for lines appended to it.
// Both file functions open without blocking, check the kind of file on the open descriptor, and on
// failure return false with a phrase in `problem` meant to follow the file's name. SizeInWords
// words the limit for that phrase and uses a larger unit only for exact multiples, so 1048576
// gives "1 MB" but 1536 stays "1536 bytes".
std::string SizeInWords(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " kB";
    return std::to_string(bytes) + " bytes";
}

// On every failure `text` is left empty. `systemError` gets an errno value only when a system call
// failed; a folder, an empty pipe or an oversized file leaves it at 0. `problem` is not touched on
// success.
bool ReadFileText(const std::filesystem::path& path, std::size_t limit, FileKind kind, std::string& text,
                  std::string& problem, int* systemError) {
    text.clear();
    int noError = 0;
    int& failed = systemError ? *systemError : noError;
    failed = 0;
    // Opened without waiting: a pipe nobody writes to would hold the game at the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        failed = errno;
        problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failed = errno;
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    if (S_ISDIR(info.st_mode) || (kind == FileKind::PlainOnly && !S_ISREG(info.st_mode))) {
        problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a plain file";
        ::close(fd);
        return false;
    }
    char buffer[65536];
    // Runs on at exactly `limit` bytes, so that one more read can tell a file that just fits from
    // one that is too large. An endless stream stops here too, after at most one buffer beyond the
    // limit.
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A stream whose writer has not written yet: wait for it (or for its end).
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (n < 0) {
            failed = errno;
            problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            ::close(fd);
            text.clear();
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A pipe without a writer reads as ended at once because of the non-blocking open; an empty
    // plain file is still a success.
    if (text.empty() && S_ISFIFO(info.st_mode)) {
        problem = "is a pipe with nothing written to it";
        return false;
    }
    if (text.size() > limit) {
        problem = "is larger than " + SizeInWords(limit);
        text.clear();
        return false;
    }
    return true;
}

bool ReadyToAppend(const std::filesystem::path& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file counts as ready and is not created here.
        if (errno == ENOENT) return true;
        problem = errno == ENXIO ? "is a pipe, not a file" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a plain file";
        ::close(fd);
        return false;
    }
    // Starting from a newline leaves an empty file as it is. A file ending in "abc" gets a newline
    // added, one ending in "abc\n" does not.
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        // What the next line would be joined to is ended here.
        if (::write(fd, "\n", 1) != 1) {
            problem = std::string("cannot be written (") + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

}  // namespace engine
