// SPDX-License-Identifier: MIT
// The per-user data folder, from SDL, or the one given on the command line.
#include "platform/UserFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <system_error>

#include "engine/Log.h"

namespace platform {

// Picks and creates the data folder, and holds a folder for one process through a lock on an open
// descriptor. An empty path comes back with the reason in `error`, while lock trouble other than a
// rival holder is only logged.
std::filesystem::path UserDataFolder(const std::string& overridePath, std::string& error) {
    std::filesystem::path folder;
    if (!overridePath.empty()) {
        folder = overridePath;
    } else {
        char* pref = SDL_GetPrefPath("Brickroll", "Brickroll");
        if (!pref) {
            error = std::string("no per-user data folder: ") + SDL_GetError() + "; use --data-dir DIR";
            return {};
        }
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failed creation skips the second test, so its message survives in `ec`.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot use the data folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
        return {};
    }
    return folder;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

bool DataFolderLock::Take(const std::filesystem::path& folder) {
    // A second open would get its own lock and be refused by the one already held here.
    if (_fd >= 0) return true;
    // A child program inheriting the descriptor would keep the lock after the game ends, hence
    // O_CLOEXEC.
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) {
        engine::Log::Warn("cannot lock the data folder " + folder.string() + " (" + std::strerror(errno) + ")");
        return true;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(_fd);
    // Keeps the destructor from closing the descriptor twice and lets a later call try again.
    _fd = -1;
    if (error == EWOULDBLOCK) return false;
    engine::Log::Warn("cannot lock the data folder " + folder.string() + " (" + std::strerror(error) + ")");
    return true;
}

}  // namespace platform
