// SPDX-License-Identifier: MIT
// The animated tutorial shown after early deaths, and the one-line controls hint.
#include "app/screens/Tutorial.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/TutorialAnimation.h"
#include "game/session/TutorialManager.h"

namespace app {

// Builds two hidden pieces of the tutorial screens and hands them to the game objects that run
// them. BuildTutorial makes a panel with a backdrop and a content part holding the texts, the
// demonstration and the buttons, wires the animation and the controller to them, then deactivates
// the panel. BuildControlsHint makes one line of text in its own area under the canvas, so hiding
// the panel leaves it alone. Both return plain pointers to what they made.
Tutorial BuildTutorial(engine::Scene& scene, engine::SceneObject& canvas, game::AnimTutorialController& controller,
                       const ScreenSettings& settings) {
    Tutorial t;
    engine::SceneObject& panel = MakeFullRect(scene, canvas, "TutorialPanel");
    t.panel = &panel;
    MakeBackdrop(scene, panel, "Backdrop", glm::vec4(0.0f, 0.0f, 0.0f, 0.78f));
    // What it shows, in one piece that a short screen shrinks (the backdrop stays whole).
    engine::SceneObject& content = MakeFullRect(scene, panel, "TutorialContent");
    MakeText(scene, content, "Title", Centred({0.0f, 700.0f}, {1000.0f, 140.0f}), settings.tutorialTitle, 100.0f,
             settings.textColor);
    t.scoreText = &MakeText(scene, content, "TutorialScore", Centred({0.0f, 590.0f}, {1000.0f, 80.0f}), "", 60.0f,
                            settings.accentColor);

    // The demonstration: a ball on a short strip of track, and the finger that holds.
    engine::SceneObject& demo = MakeRect(scene, content, "Demo", Centred({0.0f, 220.0f}, {600.0f, 640.0f}));
    MakeImage(scene, demo, "Strip", Centred({0.0f, 0.0f}, {200.0f, 620.0f}), "rounded", settings.secondaryColor);
    engine::Image& ball =
        MakeImage(scene, demo, "Ball", Centred({0.0f, -220.0f}, {110.0f, 110.0f}), "circle", settings.textColor);
    engine::Image& hand =
        MakeImage(scene, demo, "Hand", Centred({190.0f, -230.0f}, {200.0f, 200.0f}), "hand", settings.accentColor);
    // Added to the panel rather than to the demo, so its ticks run only while the whole panel is
    // active.
    auto& animation = panel.AddComponent<game::TutorialAnimation>();
    animation._hand = &hand.Object();
    animation._ball = &ball.Object();
    // From the ball's start at -220, a roll of 400 upwards ends at 180; with a radius of 55 the
    // ball reaches 235, inside the strip's top at 310.
    animation._rollDistance = 400.0f;
    t.animation = &animation;

    t.controlsText = &MakeText(scene, content, "Controls", Centred({0.0f, -220.0f}, {1000.0f, 160.0f}),
                               "", 68.0f, settings.accentColor);
    MakeText(scene, content, "Rules", Centred({0.0f, -390.0f}, {1000.0f, 120.0f}), settings.tutorialRules, 46.0f,
             settings.textColor);
    t.okButton = &MakeButton(scene, content, "TutorialOkButton", Centred({0.0f, -600.0f}, {560.0f, 170.0f}),
                             settings.tutorialOkLabel, 84.0f, settings.accentColor, settings.darkTextColor, settings);
    t.okButton->SetMainControl(true);
    t.skipButton = &MakeButton(scene, content, "TutorialSkipButton", Centred({0.0f, -790.0f}, {380.0f, 120.0f}),
                               settings.tutorialSkipLabel, 56.0f, settings.secondaryColor, settings.textColor,
                               settings);

    // The score and controls texts are not passed on here; the caller gets them through the
    // returned struct.
    controller._panel = &panel;
    controller._okButton = t.okButton;
    controller._skipButton = t.skipButton;
    panel.SetActive(false);
    return t;
}

ControlsHint BuildControlsHint(engine::Scene& scene, engine::SceneObject& canvas, game::TutorialManager& manager,
                               const ScreenSettings& settings) {
    ControlsHint hint;
    engine::SceneObject& safe = MakeSafeArea(scene, canvas, "ControlsHintArea");
    // Placed from the bottom centre of the safe area, so it keeps its 300 units above that edge
    // whatever the screen's height.
    hint.text = &MakeText(scene, safe, "ControlsHint",
                          Place{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 300.0f}, {1040.0f, 100.0f}}, "",
                          54.0f, settings.textColor);
    // Switches off the text component and not its object, so showing the hint takes
    // SetEnabled(true) on the text.
    hint.text->SetEnabled(false);
    manager._controlsTutorialText = hint.text;
    return hint;
}

}  // namespace app
