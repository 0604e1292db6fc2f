// SPDX-License-Identifier: MIT
// The start screen: the game's title, the start button and the haptics switch.
#include "app/screens/StartScreen.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/AnimatingToggle.h"
#include "game/screens/VibrationManager.h"
#include "game/session/PopupManager.h"

namespace app {

StartScreen BuildStartScreen(engine::Scene& scene, engine::SceneObject& canvas, const StartScreenRefs& refs,
                             const ScreenSettings& settings) {
    StartScreen s;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "StartScreen");
    s.root = &root;

    engine::SceneObject& intro = MakeFullRect(scene, root, "Intro");
    // A light veil over the waiting track, so that the title reads on any theme.
    auto& veil = MakeFullRect(scene, intro, "Veil").AddComponent<engine::Image>();
    veil.SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.30f));
    veil.SetCatchesTouches(false);
    engine::SceneObject& words = MakeSafeArea(scene, intro, "IntroArea");
    s.title = &MakeText(scene, words, "Title", Centred({0.0f, 480.0f}, {1000.0f, 200.0f}), settings.title, 150.0f,
                        settings.textColor)
                   .Object();
    // The tagline on a dark band of its own: its yellow stays readable over the brightest
    // walls a theme can have (yellow and green ones among them). The band carries it.
    s.tagline = &MakeImage(scene, words, "TaglineBand", Centred({0.0f, 330.0f}, {940.0f, 96.0f}), "rounded",
                           glm::vec4(glm::vec3(settings.cardColor), 0.85f), false)
                     .Object();
    MakeText(scene, *s.tagline, "Tagline", Centred({0.0f, 0.0f}, {1000.0f, 90.0f}), settings.tagline, 58.0f,
             settings.accentColor);
    // What the player has reached: the level to play and the best score.
    s.levelText = &MakeText(scene, words, "LevelText", Centred({-230.0f, 200.0f}, {440.0f, 90.0f}), "", 60.0f,
                            settings.textColor);
    s.bestText = &MakeText(scene, words, "BestScoreText", Centred({230.0f, 200.0f}, {440.0f, 90.0f}), "", 60.0f,
                           settings.textColor);
    s.intro = &intro;

    engine::SceneObject& menu = MakeFullRect(scene, root, "MainMenu");
    engine::SceneObject& controls = MakeSafeArea(scene, menu, "MainMenuArea");
    s.startButton = &MakeButton(scene, controls, "StartButton", Place{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 500.0f}, {660.0f, 190.0f}},
                                settings.startLabel, 84.0f, settings.accentColor, settings.darkTextColor, settings);
    s.vibrationToggle = &MakePictureToggle(scene, controls, "VibrationToggle",
                                           Place{{1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 70.0f}, {150.0f, 150.0f}},
                                           "vibration", "vibration_off", settings);
    s.startButton->SetMainControl(true);
    s.settingsButton = &MakePictureButton(scene, controls, "SettingsButton",
                                          Place{{0.0f, 0.0f}, {0.0f, 0.0f}, {60.0f, 70.0f}, {150.0f, 150.0f}}, "gear",
                                          settings);
    s.mainMenu = &menu;

    game::PopupManager& popups = *refs.popupManager;
    popups._intro = &intro;
    popups._mainMenu = &menu;
    popups._startButton = s.startButton;
    popups._animTutorialController = refs.animTutorialController;
    refs.vibrationManager->_vibrationToggleButton = s.vibrationToggle;
    return s;
}

}  // namespace app
