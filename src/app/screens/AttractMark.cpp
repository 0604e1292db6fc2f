// SPDX-License-Identifier: MIT
// The attract mode's sign.
#include "app/screens/AttractMark.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

engine::SceneObject& BuildAttractMark(engine::Scene& scene, engine::SceneObject& canvas, const ScreenSettings& settings) {
    const Place place{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -430.0f}, {720.0f, 120.0f}};
    engine::SceneObject& root = MakeRect(scene, canvas, "AttractMark", place);
    // Seen, not in the way: the band lets touches through to whatever the bot is showing.
    MakeImage(scene, root, "Band", Centred({0.0f, 0.0f}, {720.0f, 120.0f}), "rounded",
              glm::vec4(glm::vec3(settings.cardColor), 0.85f), false);
    MakeText(scene, root, "Label", Centred({0.0f, 0.0f}, {700.0f, 110.0f}), settings.startLabel, 72.0f,
             settings.accentColor);
    return root;
}

}  // namespace app
