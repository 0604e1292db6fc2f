// SPDX-License-Identifier: MIT
// The animated tutorial shown after early deaths, and the one-line controls hint.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimTutorialController;
class AnimatingButton;
class TutorialAnimation;
class TutorialManager;
}  // namespace game

namespace app {

// What BuildTutorial made.
struct Tutorial {
    // "TutorialPanel", hidden until a death shows it.
    engine::SceneObject* panel = nullptr;
    // "TutorialOkButton" and "TutorialSkipButton".
    game::AnimatingButton* okButton = nullptr;
    game::AnimatingButton* skipButton = nullptr;
    // The looping demonstration of the controls.
    game::TutorialAnimation* animation = nullptr;
    // "TutorialScore" under the title (the run's score) and "Controls" (how to roll, in the
    // words of the device in use: ControlHints fills it).
    engine::Text* scoreText = nullptr;
    engine::Text* controlsText = nullptr;
};

// Builds the tutorial panel, hidden, and gives it to the controller (_panel, _okButton,
// _skipButton): a title, a finger holding while a ball rolls up a strip, the controls and
// the rules, and the OK and Skip buttons.
Tutorial BuildTutorial(engine::Scene& scene, engine::SceneObject& canvas, game::AnimTutorialController& controller,
                       const ScreenSettings& settings = {});

// What BuildControlsHint made.
struct ControlsHint {
    // "ControlsHint", above the bottom edge; hidden (disabled) until a level is ready to play.
    engine::Text* text = nullptr;
};

// Builds the controls hint, empty until ControlHints gives it the words of the device in
// use, and gives it to the manager (_controlsTutorialText).
ControlsHint BuildControlsHint(engine::Scene& scene, engine::SceneObject& canvas, game::TutorialManager& manager,
                               const ScreenSettings& settings = {});

}  // namespace app
