// SPDX-License-Identifier: MIT
// The game's data found beside the program in every layout it is run from, and the places
// tried named when it is nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DataLocation.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with it, and the working folder while it runs.
class DataLocation : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("brickroll-data-location-" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        _before = fs::current_path();
        fs::current_path(_root);
    }
    void TearDown() override {
        fs::current_path(_before);
        fs::remove_all(_root);
    }

    // Empties the test's folder.
    void Clear() {
        for (const fs::directory_entry& entry : fs::directory_iterator(_root)) fs::remove_all(entry.path());
    }

    // Writes a file (and its folders) under the test's folder; returns its path.
    fs::path Put(const std::string& relative) {
        const fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "# scene\n";
        return path;
    }

    fs::path _root;
    fs::path _before;
};

TEST_F(DataLocation, EachLayoutFindsItsOwnData) {
    struct Case {
        const char* layout;
        const char* program;
        std::vector<const char*> files;
        const char* expected;  // empty: nothing found
    };
    // The program's place and the files are under the test's folder, also the working folder.
    const Case cases[] = {
        {"installed, Debian's games folder", "usr/games/brickroll", {"usr/share/brickroll/scene.toml"},
         "usr/share/brickroll/scene.toml"},
        {"installed under a prefix's bin", "opt/br/bin/brickroll", {"opt/br/share/brickroll/scene.toml"},
         "opt/br/share/brickroll/scene.toml"},
        {"build tree", "build/dev/brickroll", {"build/dev/data/scene.toml"}, "build/dev/data/scene.toml"},
        // A stray build-tree folder beside an installed program does not win over the install.
        {"installed beats data beside it", "usr/bin/brickroll",
         {"usr/bin/data/scene.toml", "usr/share/brickroll/scene.toml"}, "usr/share/brickroll/scene.toml"},
        // Data of another prefix or another build is not taken for this program's.
        {"another prefix's data", "opt/a/bin/brickroll", {"opt/b/share/brickroll/scene.toml"}, ""},
        {"a folder named like the file", "usr/games/brickroll", {"usr/share/brickroll/scene.toml/x"}, ""},
        // The working folder's data is the last resort, and only that.
        {"working folder", "usr/games/brickroll", {"data/scene.toml"}, "data/scene.toml"},
        {"installed beats the working folder", "usr/games/brickroll",
         {"data/scene.toml", "usr/share/brickroll/scene.toml"}, "usr/share/brickroll/scene.toml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Clear();
        for (const char* file : c.files) Put(file);
        std::string error;
        const fs::path found = app::FindSceneData(app::SceneDataPlaces(_root / c.program), error);
        if (*c.expected) {
            // The working folder is the test's folder.
            EXPECT_EQ(fs::absolute(found), _root / c.expected);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(found, fs::path());
            EXPECT_NE(error, "");
        }
    }
}

TEST_F(DataLocation, NothingFoundNamesEveryPlaceTried) {
    const fs::path program = _root / "usr/games/brickroll";
    std::string error;
    const fs::path found = app::FindSceneData(app::SceneDataPlaces(program), error);
    EXPECT_EQ(found, fs::path());
    for (const fs::path& place : {_root / "usr/share/brickroll/scene.toml", _root / "usr/games/data/scene.toml"})
        EXPECT_NE(error.find(place.string()), std::string::npos) << error;
    // The working-folder place says which folder that was.
    EXPECT_NE(error.find("data/scene.toml (in the working folder " + _root.string() + ")"), std::string::npos)
        << error;
    EXPECT_NE(error.find("--config"), std::string::npos) << error;
}

TEST_F(DataLocation, WithoutAProgramPathOnlyTheWorkingFolderIsTried) {
    // The browser build has no program file: its data lies at data/ in its own file system.
    EXPECT_EQ(app::SceneDataPlaces({}), std::vector<fs::path>{fs::path("data/scene.toml")});
}

TEST(NamedFile, RelativeNamesAreTakenFromTheDataFilesFolder) {
    struct Case {
        const char* dataFile;
        const char* named;
        const char* expected;
    };
    const Case cases[] = {
        {"/usr/share/brickroll/scene.toml", "fonts/Title.ttf", "/usr/share/brickroll/fonts/Title.ttf"},
        {"data/scene.toml", "Title.ttf", "data/Title.ttf"},
        {"scene.toml", "Title.ttf", "Title.ttf"},
        {"/usr/share/brickroll/scene.toml", "/usr/share/fonts/x.ttf", "/usr/share/fonts/x.ttf"},
        // Empty means "the default font", not the data folder.
        {"/usr/share/brickroll/scene.toml", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::NamedFile(c.dataFile, c.named), c.expected) << c.dataFile << " + " << c.named;
}

}  // namespace
