// SPDX-License-Identifier: MIT
// The small notice that the player's progress cannot be saved.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// Builds "SaveNotice", a slim strip along the top of the canvas, hidden; the program shows
// it when the saves cannot be written. It lets touches through, so play goes on under it.
// Note: build it last, so that it lies on top of every screen.
engine::SceneObject& BuildSaveNotice(engine::Scene& scene, engine::SceneObject& canvas,
                                     const ScreenSettings& settings = {});

}  // namespace app
