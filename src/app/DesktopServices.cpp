// SPDX-License-Identifier: MIT
// The outside world of the desktop game: simulated ads, analytics files, links, haptics.
#include "app/DesktopServices.h"

#include "app/SceneData.h"
#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "game/common/IHaptics.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/services/AnalyticsFile.h"
#include "platform/services/AnalyticsSinkA.h"
#include "platform/services/AnalyticsSinkB.h"
#include "platform/services/DesktopStoreRating.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/Device.h"

namespace app {

// Vibrations go to the window's gamepad rumble where there is one, else to the device
// itself (a phone playing in its browser), else nowhere.
class DesktopServices::Haptics : public game::IHaptics {
public:
    platform::SdlApp* sdl = nullptr;
    void Vibrate(std::int64_t milliseconds) override {
        if (!sdl || !sdl->IsOpen()) return;
        if (!sdl->Rumble(static_cast<int>(milliseconds))) platform::VibrateDevice(static_cast<int>(milliseconds));
    }
};

namespace {

platform::SimulatedAdNetwork::Settings AdSettings(const SceneData& data, const AdsSetting& ads) {
    platform::SimulatedAdNetwork::Settings s;
    switch (ads.mode) {
        case AdsSetting::Mode::Always: s.fill = platform::AdFill::Always; break;
        case AdsSetting::Mode::Never: s.fill = platform::AdFill::Never; break;
        case AdsSetting::Mode::Rate: s.fill = platform::AdFill::Rate; break;
    }
    s.fillRate = ads.fillRate;
    s.loadDelay = data.Number("ads.loadDelay");
    s.videoLength = data.Number("ads.videoLength");
    // The desktop video closes itself a moment after its reward, as real videos let the
    // player do; the close control ends it at any time.
    s.closeAfterReward = 1.0f;
    return s;
}

}  // namespace

DesktopServices::DesktopServices(engine::Scene& scene, const SceneData& data, const std::filesystem::path& dataFolder,
                                 const AdsSetting& ads)
    : _haptics(std::make_unique<Haptics>()),
      _urlOpener(std::make_unique<platform::SdlUrlOpener>()),
      _storeRating(std::make_unique<platform::DesktopStoreRating>(*_urlOpener)),
      _analyticsFile(std::make_unique<platform::AnalyticsFile>(
          dataFolder.empty() ? std::filesystem::path{} : dataFolder / platform::AnalyticsFile::FileName,
          scene.GetTime())),
      _analyticsA(std::make_unique<platform::AnalyticsSinkA>(*_analyticsFile)),
      _analyticsB(std::make_unique<platform::AnalyticsSinkB>(*_analyticsFile)) {
    _adNetwork = &scene.AddSystem(std::make_unique<platform::SimulatedAdNetwork>(scene, AdSettings(data, ads)));
}

DesktopServices::~DesktopServices() = default;

std::int64_t DesktopServices::AnalyticsLines() const { return _analyticsFile->LinesWritten(); }

SceneServices DesktopServices::Services() {
    SceneServices s;
    s.haptics = _haptics.get();
    s.adNetwork = _adNetwork;
    s.simulatedAds = _adNetwork;
    s.analyticsA = _analyticsA.get();
    s.analyticsB = _analyticsB.get();
    s.storeRating = _storeRating.get();
    s.urlOpener = _urlOpener.get();
    return s;
}

void DesktopServices::SetWindow(platform::SdlApp* sdl) {
    _haptics->sdl = sdl;
    _urlOpener->SetOpensLinks(sdl != nullptr);
}

}  // namespace app
