// SPDX-License-Identifier: MIT
// Where the game's own data is found: beside the program, wherever it was built or installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The folder of the data, from the program's folder: an installed prefix keeps it in
// share/brickroll/ next to the program's bin/ or games/; the build tree links data/
// beside the program.
constexpr const char* kInstalledDataFolder = "../share/brickroll";
constexpr const char* kBuildDataFolder = "data";
// The scene data's file name in that folder.
constexpr const char* kSceneDataName = "scene.toml";

// The places the scene data may be, in the order they are tried: installed, in the build
// tree, then data/ in the working folder (the browser build's only one). `program` is the
// running program's file, empty where the system cannot say.
std::vector<std::filesystem::path> SceneDataPlaces(const std::filesystem::path& program);

// The running program's file, symbolic links resolved; empty where the system cannot say.
std::filesystem::path ProgramFile();

// The first of the places that holds a file, or an empty path with `error` naming every
// place tried.
std::filesystem::path FindSceneData(const std::vector<std::filesystem::path>& places, std::string& error);

// A file named inside a data file: a relative name is taken from the data file's folder,
// so the data can be moved as one folder; empty and absolute names stay as they are.
std::string NamedFile(const std::string& dataFile, const std::string& named);

}  // namespace app
