// SPDX-License-Identifier: MIT
// Reading a whole file from outside with a size limit, whatever lies at the path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// How far a read may trust what lies at the path.
enum class FileKind {
    // Only a plain file; a pipe or a device is refused without waiting on it.
    PlainOnly,
    // A plain file, or a pipe or device that is read up to the limit (a script made on the fly).
    Stream,
};

// Reads at most `limit` bytes of the file at `path` into `text`. A folder, a file that
// cannot be opened or read, and anything longer than `limit` give false with the reason
// in words in `problem` ("is a folder", "is larger than 4 MB", ...). When the system itself
// refused to open or read the file (no permission, a looped link, an input/output error),
// `systemError`, if given, is set to its error number; otherwise it is set to 0, so that a
// caller can tell a file it could not read from one whose content is not what it expects.
bool ReadFileText(const std::filesystem::path& path, std::size_t limit, FileKind kind, std::string& text,
                  std::string& problem, int* systemError = nullptr);

// Readies a file that lines are appended to (a log): true when the path holds a plain
// file or nothing yet. A folder, a pipe or a device gives false with the reason in words
// in `problem`, without waiting on it. A file whose last line was cut short (a full disk,
// a crash) gets the line ended, so that what is appended starts on a line of its own.
bool ReadyToAppend(const std::filesystem::path& path, std::string& problem);

// A size in words for messages: "4 MB", "512 kB", "100 bytes".
std::string SizeInWords(std::size_t bytes);

}  // namespace engine
