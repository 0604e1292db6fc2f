// SPDX-License-Identifier: MIT
// The sign over the bot's play in a window (attract mode): it is a demo, and a tap plays.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// Builds "AttractMark": the start label ("TAP TO PLAY") on a dark band under the HUD's
// score row, over every screen, shown from the start; the program hides it when the
// player takes over.
engine::SceneObject& BuildAttractMark(engine::Scene& scene, engine::SceneObject& canvas,
                                      const ScreenSettings& settings = {});

}  // namespace app
