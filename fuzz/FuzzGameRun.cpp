// SPDX-License-Identifier: MIT
// Fuzzes what the game does with the saves and the scene data it accepted: the input is a
// preferences file, a zero byte, then TOML laid over the shipped scene data. Whatever both
// readers accept is assembled into the whole game, and the bot plays a few hundred frames
// headless; nothing may crash, hang or trip a sanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <toml++/toml.h>

#include "app/Autoplay.h"
#include "app/DataTable.h"
#include "app/DesktopServices.h"
#include "app/SavedKeys.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TomlNesting.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;

const toml::table& ShippedSceneData() {
    static const toml::table table = toml::parse_file(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return table;
}

// Lays `over` onto `base`: tables merge key by key, everything else is replaced.
void Overlay(toml::table& base, const toml::table& over) {
    for (const auto& [key, node] : over) {
        toml::node* mine = base.get(key);
        if (mine && mine->is_table() && node.is_table()) {
            Overlay(*mine->as_table(), *node.as_table());
        } else {
            base.insert_or_assign(key, node);
        }
    }
}

const fs::path& PrefsFile() {
    static const fs::path path = [] {
        const fs::path dir = fs::temp_directory_path() / ("brickroll-fuzz-game-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / "prefs.toml";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t split = input.find('\0');
    const std::string_view prefsText = input.substr(0, split);
    const std::string_view overlayText = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    // The scene data: the shipped file with the overlay laid on it, through the game's checks
    app::SceneData data;
    // The game never lets text nested this deeply reach the parser; neither does the overlay
    if (engine::FindTooDeepNesting(overlayText)) return 0;
    try {
        toml::table table = ShippedSceneData();
        Overlay(table, toml::parse(overlayText));
        std::ostringstream text;
        text << table;
        app::ReadSceneData(app::ParseDataText(text.str(), "fuzz.toml"), data);
    } catch (const toml::parse_error&) {
        return 0;
    } catch (const app::DataError&) {
        return 0;
    }

    // The saves, read the way the game reads them
    std::error_code ec;
    fs::remove_all(PrefsFile().parent_path(), ec);
    fs::create_directories(PrefsFile().parent_path(), ec);
    std::ofstream(PrefsFile(), std::ios::binary) << prefsText;
    engine::Prefs prefs(PrefsFile(), app::SavedKeys());

    engine::Random::Seed(1);
    engine::Scene scene;
    scene.SetPrefs(&prefs);
    app::DesktopServices services(scene, data, fs::path{}, app::AdsSetting{});
    std::unique_ptr<app::GameWorld> world = app::AssembleScene(scene, data, services.Services());
    app::Autoplay bot(*world);
    platform::HeadlessRunner runner(scene);
    scene.Begin();
    for (int frame = 0; frame < kFrames; ++frame) {
        bot.BeforeFrame();
        runner.Step();
    }
    scene.Quit();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Open("", false);
    // The shipped scene data is read from the tree at run time: a target built before it last
    // changed would refuse every input and fuzz nothing, so it stops here instead
    try {
        std::ostringstream text;
        text << ShippedSceneData();
        app::SceneData data;
        app::ReadSceneData(app::ParseDataText(text.str(), "scene.toml"), data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_game_run: the shipped scene data is refused (%s); rebuild the target\n", e.what());
        std::abort();
    }
    return 0;
}
