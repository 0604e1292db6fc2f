// SPDX-License-Identifier: MIT
// Where preferences, the log and analytics live on this machine.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The per-user data folder for Brickroll (created if needed), or `overridePath` when it
// is not empty. Returns an empty path with `error` set if no folder can be made.
std::filesystem::path UserDataFolder(const std::string& overridePath, std::string& error);

}  // namespace platform
