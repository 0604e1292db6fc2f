// SPDX-License-Identifier: MIT
// The in-play HUD: level bar with the current and next level numbers, and the live score.
#include "app/screens/Hud.h"

#include "app/screens/ScorePopups.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/ProgressPanelController.h"
#include "game/session/PopupManager.h"

namespace app {

namespace {

constexpr glm::vec2 TopCentre{0.5f, 1.0f};
constexpr glm::vec2 TopLeft{0.0f, 1.0f};
constexpr glm::vec2 TopRight{1.0f, 1.0f};

// A bar whose fill stretches from its left edge to its value.
engine::Slider& MakeBar(engine::Scene& scene, engine::SceneObject& parent, const char* name, const char* fillName,
                        const glm::vec4& fillColor, engine::Image** fillOut) {
    engine::SceneObject& bar = MakeFullRect(scene, parent, name);
    auto& slider = bar.AddComponent<engine::Slider>();
    engine::SceneObject& fill = MakeFullRect(scene, bar, fillName);
    auto& fillImage = fill.AddComponent<engine::Image>("rounded");
    fillImage.SetColor(fillColor);
    fillImage.SetCatchesTouches(false);
    slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
    slider.SetValueWithoutNotify(0.0f);
    if (fillOut) *fillOut = &fillImage;
    return slider;
}

}  // namespace

Hud BuildHud(engine::Scene& scene, engine::SceneObject& canvas, const HudRefs& refs, const ScreenSettings& settings) {
    Hud hud;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "Hud");
    hud.root = &root;

    // Everything stays inside the safe area; ScreenLayout arranges it for the screen's shape.
    engine::SceneObject& area = MakeSafeArea(scene, root, "HudArea");

    // Level bar: current level's box, the bar, next level's box.
    engine::SceneObject& levelBar = MakeRect(scene, area, "LevelBar", Place{TopCentre, TopCentre, {0.0f, -40.0f}, {940.0f, 130.0f}});
    hud.currentLevelBox = &MakeImage(scene, levelBar, "CurrentLevelBox", Centred({-405.0f, 0.0f}, {130.0f, 130.0f}),
                                     "circle", settings.accentColor);
    hud.currentLevelText = &MakeText(scene, levelBar, "CurrentLevelText",
                                     Centred({-405.0f, 0.0f}, {130.0f, 130.0f}), "1", 62.0f, settings.darkTextColor);
    engine::Image& nextBox = MakeImage(scene, levelBar, "NextLevelBox", Centred({405.0f, 0.0f}, {130.0f, 130.0f}),
                                       "circle", settings.secondaryColor);
    hud.nextLevelText = &MakeText(scene, levelBar, "NextLevelText", Centred({405.0f, 0.0f}, {130.0f, 130.0f}), "2",
                                  62.0f, settings.textColor);

    engine::SceneObject& track = MakeRect(scene, levelBar, "ProgressBar", Centred({0.0f, 0.0f}, {640.0f, 40.0f}));
    engine::Image& background = MakeImage(scene, track, "Background", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 40.0f}},
                                          "rounded", settings.barBackgroundColor);
    hud.bestProgressBar = &MakeBar(scene, track, "BestProgressBar", "BestFill", settings.bestProgressColor, nullptr);
    hud.levelBar = &MakeBar(scene, track, "LevelProgressBar", "Fill", settings.accentColor, &hud.fill);

    // The live score, big, under the bar; the fever gauge and the pause button in the
    // corners beside the bar.
    hud.scoreText = &MakeText(scene, area, "ScoreText", Place{TopCentre, TopCentre, {0.0f, -150.0f}, {560.0f, 120.0f}},
                              "", 104.0f, settings.textColor);
    // What each row is worth, rising from the digits' right, and fever's doubling at their
    // left, clear of the gauge.
    if (refs.feverManager) {
        ScorePopups& popups = root.AddComponent<ScorePopups>();
        popups._scoreManager = refs.scoreManager;
        popups._feverManager = refs.feverManager;
        engine::SceneObject& score = hud.scoreText->Object();
        for (std::size_t i = 0; i < ScorePopups::PopupCount; ++i)
            popups._popups[i] = &MakeText(scene, score, "ScoreGain", Centred({205.0f, -40.0f}, {130.0f, 70.0f}), "",
                                          52.0f, settings.accentColor);
        popups._multiplier = &MakeText(scene, score, "FeverMultiplier", Centred({-205.0f, 0.0f}, {110.0f, 100.0f}),
                                       settings.feverMultiplierLabel, 64.0f, settings.accentColor);
        hud.scorePopups = &popups;
    }
    hud.feverSlot = &MakeRect(scene, area, "FeverSlot", Place{TopLeft, TopLeft, {40.0f, -30.0f}, {150.0f, 150.0f}});
    hud.pauseButton = &MakePictureButton(scene, area, "PauseButton",
                                         Place{TopRight, TopRight, {-40.0f, -35.0f}, {140.0f, 140.0f}}, "pause",
                                         settings);
    hud.pauseButton->SetClaimsPresses(true);
    hud.pauseButton->SetNavigable(false);
    hud.band = {&levelBar, &hud.scoreText->Object(), hud.feverSlot, &hud.pauseButton->Object()};

    game::ProgressPanel& view = root.AddComponent<game::ProgressPanel>();
    view._currentProgressSlider = hud.levelBar;
    view._bestProgressSlider = hud.bestProgressBar;
    view._currentLevelText = hud.currentLevelText;
    view._nextLevelText = hud.nextLevelText;
    view._bestScoreInSessionText = hud.scoreText;
    view._fillImage = hud.fill;
    view._bgImage = &background;
    view._currentLevelBox = hud.currentLevelBox;
    view._nextLevelBox = &nextBox;
    hud.view = &view;

    // After the view, so that its first frame comes second and the score reads "0".
    game::ProgressPanelController& controller = root.AddComponent<game::ProgressPanelController>();
    controller._levelGenerator = refs.levelGenerator;
    controller._scoreManager = refs.scoreManager;
    controller._gameManager = refs.gameManager;
    controller._levelManager = refs.levelManager;
    controller._progressPanel = &view;
    hud.controller = &controller;

    refs.popupManager->_progressPanel = &root;
    root.SetActive(false);
    return hud;
}

}  // namespace app
