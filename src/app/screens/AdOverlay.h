// SPDX-License-Identifier: MIT
// The desktop's stand-in for a rewarded video: a full-screen card with a countdown.
#pragma once

#include "app/screens/ScreenWidgets.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// Builds the simulated rewarded video: a full-screen dark card "REWARD VIDEO"
// (settings.adVideoTitle), a countdown text, and the close control "AdCloseButton"; hidden.
// Hand the result to SimulatedAdNetwork::SetOverlay, which shows it, writes the countdown
// and binds the close control.
// Note: build it last, so that it lies over every other screen while a video plays.
platform::AdOverlayView BuildAdOverlay(engine::Scene& scene, engine::SceneObject& canvas,
                                       const ScreenSettings& settings = {});

}  // namespace app
