// SPDX-License-Identifier: MIT
// The small notice that the player's progress cannot be saved.
#include "app/screens/SaveNotice.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

// Places a reddish, slightly see-through strip with one line of text inside a safe-area object,
// and returns the strip, switched off, for the caller to show.
engine::SceneObject& BuildSaveNotice(engine::Scene& scene, engine::SceneObject& canvas,
                                     const ScreenSettings& settings) {
    engine::SceneObject& safe = MakeSafeArea(scene, canvas, "SaveNoticeArea");
    // Anchor and pivot are both top centre, so -12 leaves a 12-unit gap between the area's top
    // edge and the strip.
    engine::Image& backing = MakeImage(scene, safe, "SaveNotice",
                                       Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {760.0f, 64.0f}}, "rounded",
                                       glm::vec4(0.55f, 0.08f, 0.06f, 0.85f));
    engine::SceneObject& notice = backing.Object();
    MakeText(scene, notice, "SaveNoticeText", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 60.0f}},
             settings.saveNoticeText, 36.0f, settings.textColor);
    // Only the strip is switched off; its safe-area parent stays active.
    notice.SetActive(false);
    return notice;
}

}  // namespace app
