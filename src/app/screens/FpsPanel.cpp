// SPDX-License-Identifier: MIT
// The frame-rate panel and the control that shows and hides it.
#include "app/screens/FpsPanel.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/FPSEnable.h"
#include "game/screens/FpsCounter.h"

namespace app {

// Builds a frame-rate panel and the button that flips it, wiring both before returning the
// pointers. The counter sits on the panel and writes to its text, while the switch component sits
// on the button, outside the panel, so hiding the panel leaves its control in reach.
FpsPanel BuildFpsPanel(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& buttonParent,
                       const ScreenSettings& settings) {
    FpsPanel f;
    engine::Image& backing = MakeImage(scene, MakeSafeArea(scene, canvas, "FpsPanelArea"), "FpsPanel",
                                       Place{{0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -30.0f}, {280.0f, 90.0f}}, "rounded",
                                       glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    engine::SceneObject& panel = backing.Object();
    f.panel = &panel;
    f.text = &MakeFullRect(scene, panel, "FpsText").AddComponent<engine::Text>(settings.fpsPrefix);
    f.text->SetFontSize(50.0f);
    f.text->SetColor(settings.textColor);
    f.counter = &panel.AddComponent<game::FpsCounter>();
    f.counter->_text = f.text;
    f.counter->_label = settings.fpsPrefix;

    f.button = &MakeButton(scene, buttonParent, "FpsButton",
                           Place{{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 50.0f}, {180.0f, 110.0f}}, settings.fpsLabel,
                           50.0f, settings.secondaryColor, settings.textColor, settings);
    f.enable = &f.button->Object().AddComponent<game::FPSEnable>();
    f.enable->_fpsPanel = &panel;
    // The handler copies this pointer rather than referring to f, a local that is gone by the time
    // a click arrives.
    game::FPSEnable* enable = f.enable;
    f.button->ClickEvent.Subscribe([enable] { enable->ReversVisibility(); });

    // Hidden last, once all is wired, so the first click on the button is what shows it.
    panel.SetActive(false);
    return f;
}

}  // namespace app
