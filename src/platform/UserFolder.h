// SPDX-License-Identifier: MIT
// Where preferences, the log and analytics live on this machine.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The per-user data folder for Brickroll (created if needed), or `overridePath` when it
// is not empty. Returns an empty path with `error` set if no folder can be made.
std::filesystem::path UserDataFolder(const std::string& overridePath, std::string& error);

// Holds the data folder for one copy of the game at a time, so that two copies never
// write their saves over each other's. The lock is the system's advisory lock on the
// folder itself: there is no file to leave behind or plant, and it goes with the process
// however it ends.
// Note: in the browser there is no such lock; the page's saves are the tab's own.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder; false only when another copy of the game holds it. A folder that
    // cannot be locked at all (a file system without locks) counts as taken, and the log
    // says so.
    bool Take(const std::filesystem::path& folder);

private:
    int _fd = -1;
};

}  // namespace platform
