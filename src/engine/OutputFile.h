// SPDX-License-Identifier: MIT
// A file the game writes whole or not at all: a recording, a sound file, a screenshot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Writes a file beside its final place and moves it there only once every byte and the
// close went through, so that a full disk or a failed write never leaves a file that
// claims to be whole, and never destroys the file that was there before. A link at the
// path is kept: the file it points to is the one replaced.
// A path that names a device or a pipe (/dev/null, a terminal, a FIFO) is written
// directly; it is opened without waiting, so a pipe nobody reads fails at once instead of
// hanging the game.
// Note: every failure is kept with its reason, and Commit() reports the first one.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the file; false with the reason (in words, naming the path) in `error`: a
    // folder at the path, a folder that does not exist or cannot be written in.
    bool Open(const std::filesystem::path& path, std::string& error);
    bool IsOpen() const { return _fd >= 0; }
    // Appends bytes; false once any write has failed.
    bool Write(const void* data, std::size_t bytes);
    // Writes bytes at an offset from the start (a header whose sizes are known at the end).
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t bytes);
    // Closes the file and moves it into place; false with the reason of the first failure.
    // On failure nothing is left at the path but what was there before.
    bool Commit(std::string& error);
    // Closes and removes what was written (the path keeps what was there before).
    void Abandon();
    // The file the bytes end up in.
    const std::filesystem::path& Path() const { return _path; }

private:
    void Fail(const char* what, int error);

    int _fd = -1;
    std::filesystem::path _path;
    // Where the bytes go until Commit(); empty when the path is written directly.
    std::filesystem::path _temporary;
    std::string _failure;
};

// True when `a` and `b` name the same existing file (by device and file number, whatever
// the links or spellings on the way).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace engine
