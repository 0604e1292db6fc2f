// SPDX-License-Identifier: MIT
// The outside world of the desktop game: simulated ads, analytics files, links, haptics.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "app/SceneAssembly.h"

namespace engine {
class Scene;
}

namespace platform {
class AnalyticsFile;
class AnalyticsSinkA;
class AnalyticsSinkB;
class DesktopStoreRating;
class SdlApp;
class SdlUrlOpener;
class SimulatedAdNetwork;
}  // namespace platform

namespace app {

class SceneData;

// Owns the desktop's implementations of every service the scene talks to. The ad network
// joins the scene as a system; the rest live here.
// Note: make it before the scene is assembled and keep it until the scene has ended.
class DesktopServices {
public:
    // `dataFolder` receives analytics.jsonl (an empty path: the lines are dropped).
    DesktopServices(engine::Scene& scene, const SceneData& data, const std::filesystem::path& dataFolder,
                    const AdsSetting& ads);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // What the scene assembly hands to the game.
    SceneServices Services();
    // Vibrations become the window's gamepad rumble once a window is open, and links are
    // handed to the desktop from then on (before, the log names them).
    void SetWindow(platform::SdlApp* sdl);
    platform::SimulatedAdNetwork& AdNetwork() { return *_adNetwork; }
    // Lines written to the analytics file so far.
    std::int64_t AnalyticsLines() const;

private:
    class Haptics;

    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<platform::SdlUrlOpener> _urlOpener;
    std::unique_ptr<platform::DesktopStoreRating> _storeRating;
    std::unique_ptr<platform::AnalyticsFile> _analyticsFile;
    std::unique_ptr<platform::AnalyticsSinkA> _analyticsA;
    std::unique_ptr<platform::AnalyticsSinkB> _analyticsB;
    platform::SimulatedAdNetwork* _adNetwork = nullptr;
};

}  // namespace app
