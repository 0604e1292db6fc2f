// SPDX-License-Identifier: MIT
// Where the game's own data is found: beside the program, wherever it was built or installed.
#include "app/DataLocation.h"

#include <system_error>

#include "app/ShownText.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Paths in messages are shown whole unless absurdly long.
constexpr std::size_t kShownPathChars = 400;
}  // namespace

// For a program at /opt/x/bin/game this gives /opt/x/share/brickroll/scene.toml, then
// /opt/x/bin/data/scene.toml. The ".." is folded as text alone, without touching the disk, so
// messages show tidy paths.
std::vector<fs::path> SceneDataPlaces(const fs::path& program) {
    std::vector<fs::path> places;
    if (!program.empty()) {
        const fs::path folder = program.parent_path();
        places.push_back((folder / kInstalledDataFolder / kSceneDataName).lexically_normal());
        places.push_back((folder / kBuildDataFolder / kSceneDataName).lexically_normal());
    }
    places.push_back(fs::path("data") / kSceneDataName);
    return places;
}

fs::path ProgramFile() {
    std::error_code ec;
    // The link exists on Linux; elsewhere the read fails and the empty path makes SceneDataPlaces
    // offer the working folder alone.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program;
}

fs::path FindSceneData(const std::vector<fs::path>& places, std::string& error) {
    std::string tried;
    for (const fs::path& place : places) {
        std::error_code ec;
        // With an error code passed, a place that cannot be examined counts as not found instead
        // of throwing, and the search goes on.
        if (fs::is_regular_file(place, ec)) return place;
        if (!tried.empty()) tried += ", ";
        tried += ShownText(place.string(), kShownPathChars);
        if (place.is_relative()) {
            const fs::path here = fs::current_path(ec);
            tried += " (in the working folder" + (ec ? std::string() : " " + ShownText(here.string(), kShownPathChars)) + ")";
        }
    }
    error = "no scene data found; looked for " + tried + "; name the file with --config FILE";
    return {};
}

std::string NamedFile(const std::string& dataFile, const std::string& named) {
    // With data/scene.toml, "a.png" becomes data/a.png; a data file named without a folder leaves
    // the name relative to the working folder.
    const fs::path name(named);
    if (named.empty() || name.is_absolute()) return named;
    return (fs::path(dataFile).parent_path() / name).string();
}

}  // namespace app
