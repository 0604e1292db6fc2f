// SPDX-License-Identifier: MIT
// The desktop's stand-in for a rewarded video: a full-screen card with a countdown.
#include "app/screens/AdOverlay.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"

namespace app {

platform::AdOverlayView BuildAdOverlay(engine::Scene& scene, engine::SceneObject& canvas,
                                       const ScreenSettings& settings) {
    platform::AdOverlayView view;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "AdOverlay");
    view.root = &root;
    // Opaque and catching every touch: while the video plays the game behind it is out of reach.
    MakeBackdrop(scene, root, "Screen", glm::vec4(0.02f, 0.02f, 0.04f, 1.0f));
    MakeImage(scene, root, "PlaySign", Centred({20.0f, 160.0f}, {300.0f, 300.0f}), "arrow",
              settings.secondaryColor);
    MakeText(scene, root, "AdTitle", Centred({0.0f, -120.0f}, {1000.0f, 140.0f}),
             settings.adVideoTitle, 96.0f, settings.textColor);
    view.countdown =
        &MakeText(scene, root, "AdCountdown", Centred({0.0f, -260.0f}, {1000.0f, 100.0f}), "",
                  60.0f, settings.accentColor);
    // The close button keeps clear of a phone's notch.
    engine::SceneObject& safe = MakeSafeArea(scene, root, "AdSafeArea");
    view.closeButton = &MakeButton(
        scene, safe, "AdCloseButton",
        Place{{1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -60.0f}, {260.0f, 110.0f}},
        settings.adCloseLabel, 50.0f, settings.secondaryColor, settings.textColor, settings);
    root.SetActive(false);
    return view;
}

}  // namespace app
