// SPDX-License-Identifier: MIT
// The screens at the end of a run: level complete, game over, and the menu overlay.
#include "app/screens/ResultScreens.h"

#include "app/screens/RunResultLabels.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/LevelLoseView.h"
#include "game/session/GameManager.h"

namespace app {

// Builds the three end-of-run layers, each a full-canvas object that is filled with its widgets,
// stored in a GameManager field and then switched off. The game opens a layer through that field,
// and a click handler subscribed here closes it again. The returned structs carry plain pointers
// to the pieces, so that other components can be wired to them afterwards. The handlers keep the
// game manager and the layers by address and are never unsubscribed here, so both must live as
// long as the buttons can be clicked.
LevelCompleteScreen BuildLevelCompleteScreen(engine::Scene& scene, engine::SceneObject& canvas,
                                             game::GameManager& gameManager, const ScreenSettings& settings) {
    LevelCompleteScreen s;
    engine::SceneObject& popup = MakeFullRect(scene, canvas, "LevelUpPopup");
    s.popup = &popup;
    MakeBackdrop(scene, popup, "Backdrop", settings.dimColor);
    engine::SceneObject& card = MakeImage(scene, popup, "Card", Centred({0.0f, 0.0f}, {920.0f, 900.0f}), "rounded",
                                          settings.cardColor, true)
                                    .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 320.0f}, {880.0f, 140.0f}), settings.levelCompleteTitle, 92.0f,
             settings.accentColor);
    // Lifts red, green and blue by 0.3 and leaves alpha alone: a secondary colour of (0.2, 0.2,
    // 0.3, 1) gives captions of (0.5, 0.5, 0.6, 1). Nothing is clamped here, so a channel above
    // 0.7 goes past 1.
    const glm::vec4 caption = settings.secondaryColor + glm::vec4(0.3f, 0.3f, 0.3f, 0.0f);
    // The level just won, under the title.
    CompletedLevelLabel& levelLabel = card.AddComponent<CompletedLevelLabel>();
    // OnEnable follows _gameManager and _text without a null check, so all three fields must be
    // set before the card is first shown.
    levelLabel._gameManager = &gameManager;
    levelLabel._label = settings.completedLevelLabel;
    levelLabel._text = &MakeText(scene, card, "CompletedLevelText", Centred({0.0f, 225.0f}, {880.0f, 70.0f}), "",
                                 54.0f, settings.textColor);
    // Score and best stand in two columns: centres at -210 and 210, each 400 wide, which leaves 20
    // units between them.
    MakeText(scene, card, "ScoreCaption", Centred({-210.0f, 130.0f}, {400.0f, 70.0f}), settings.scoreCaption, 52.0f,
             caption);
    s.scoreText = &MakeText(scene, card, "LevelScoreValue", Centred({-210.0f, 35.0f}, {400.0f, 120.0f}), "0", 100.0f,
                            settings.textColor);
    MakeText(scene, card, "BestCaption", Centred({210.0f, 130.0f}, {400.0f, 70.0f}), settings.bestCaption, 52.0f,
             caption);
    s.bestText = &MakeText(scene, card, "LevelBestValue", Centred({210.0f, 35.0f}, {400.0f, 120.0f}), "0", 100.0f,
                           settings.accentColor);
    // Kept as an object rather than a Text, because its words are fixed and only its visibility
    // changes.
    s.newBestMark = &MakeText(scene, card, "LevelNewBestMark", Centred({0.0f, -80.0f}, {600.0f, 80.0f}),
                              settings.newBestLabel, 60.0f, settings.accentColor)
                         .Object();
    s.nextLevelButton = &MakeButton(scene, card, "NextLevelButton", Centred({0.0f, -260.0f}, {640.0f, 180.0f}),
                                    settings.nextLevelLabel, 80.0f, settings.accentColor, settings.darkTextColor,
                                    settings);
    s.nextLevelButton->SetMainControl(true);
    game::GameManager* game = &gameManager;
    // Capturing popup by reference binds to the scene object itself, not to the local name, so the
    // handler stays valid after this function returns.
    s.nextLevelButton->ClickEvent.Subscribe([game, &popup] {
        // The level line keeps its number if the index moves on here while the card is still up,
        // since it is written only on enabling.
        game->NextLevelStart();
        popup.SetActive(false);
    });

    gameManager._levelUpPopup = &popup;
    // Comes after the wiring, so that the next SetActive(true) enables a complete card and
    // CompletedLevelLabel writes its line afresh.
    popup.SetActive(false);
    return s;
}

// Uses two nested layers: the root carries the components that must hear events while the card is
// hidden, and the popup below it holds everything visible and is the only part switched on and
// off.
GameOverScreen BuildGameOverScreen(engine::Scene& scene, engine::SceneObject& canvas, game::GameManager& gameManager,
                                   game::ScoreManager& scoreManager, const ScreenSettings& settings) {
    GameOverScreen s;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "GameOverScreen");
    s.root = &root;
    engine::SceneObject& popup = MakeFullRect(scene, root, "GameOverPopup");
    s.popup = &popup;
    MakeBackdrop(scene, popup, "Backdrop", settings.dimColor);
    engine::SceneObject& card = MakeImage(scene, popup, "Card", Centred({0.0f, 0.0f}, {920.0f, 900.0f}), "rounded",
                                          settings.cardColor, true)
                                    .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 310.0f}, {880.0f, 150.0f}), settings.gameOverTitle, 116.0f,
             settings.textColor);
    const glm::vec4 caption = settings.secondaryColor + glm::vec4(0.3f, 0.3f, 0.3f, 0.0f);
    MakeText(scene, card, "ScoreCaption", Centred({-210.0f, 160.0f}, {400.0f, 70.0f}), settings.scoreCaption, 52.0f,
             caption);
    s.scoreText = &MakeText(scene, card, "ScoreValue", Centred({-210.0f, 60.0f}, {400.0f, 130.0f}), "0", 110.0f,
                            settings.textColor);
    MakeText(scene, card, "BestCaption", Centred({210.0f, 160.0f}, {400.0f, 70.0f}), settings.bestCaption, 52.0f,
             caption);
    s.bestText = &MakeText(scene, card, "BestValue", Centred({210.0f, 60.0f}, {400.0f, 130.0f}), "0", 110.0f,
                           settings.accentColor);
    // How far the run got, beside the scores; it follows the levels from the screen's root,
    // which is always active.
    RunProgressLabel& progress = root.AddComponent<RunProgressLabel>();
    // RunProgressLabel::Start subscribes through _gameManager, so this must be set before the
    // component starts.
    progress._gameManager = &gameManager;
    progress._label = settings.runProgressLabel;
    // Stays blank until the first GameOverEvent. A last progress of 0.805 at level index 40 then
    // gives 80 and level 41, while a progress of 1 is still shown as 99.
    progress._text = &MakeText(scene, card, "RunProgressText", Centred({0.0f, -40.0f}, {880.0f, 70.0f}), "", 50.0f,
                               caption);
    s.newBestMark = &MakeText(scene, card, "NewBestMark", Centred({0.0f, -120.0f}, {600.0f, 80.0f}),
                              settings.newBestLabel, 60.0f, settings.accentColor)
                         .Object();
    s.replayButton = &MakeButton(scene, card, "ReplayButton", Centred({0.0f, -275.0f}, {640.0f, 170.0f}),
                                 settings.replayLabel, 84.0f, settings.accentColor, settings.darkTextColor, settings);
    s.replayButton->SetMainControl(true);
    game::GameManager* game = &gameManager;
    s.replayButton->ClickEvent.Subscribe([game, &popup] {
        game->ReplayLevel();
        popup.SetActive(false);
    });

    // Gets the two score texts because ScoreReadout::OnGameOver sets only the new-best mark and
    // the tutorial's score.
    game::LevelLoseView& view = root.AddComponent<game::LevelLoseView>();
    view._gameManager = &gameManager;
    view._scoreManager = &scoreManager;
    view._bestScore = s.bestText;
    view._currentScore = s.scoreText;
    s.view = &view;

    gameManager._gameOverPopup = &popup;
    // Hides the popup and not the root, which would take the view and the progress label down with
    // it.
    popup.SetActive(false);
    return s;
}

MenuOverlay BuildMenuOverlay(engine::Scene& scene, engine::SceneObject& canvas, game::GameManager& gameManager,
                             engine::Button& closedBy) {
    MenuOverlay m;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "MenuPopup");
    m.root = &root;
    // Clear: the overlay adds controls to the game-over screen without hiding it.
    m.rootImage = &root.AddComponent<engine::Image>();
    // Zero alpha only makes the image invisible; whether it catches touches is a separate switch,
    // set in the handler below.
    m.rootImage->SetColor(glm::vec4(0.0f));
    m.rootButton = &root.AddComponent<game::AnimatingButton>();
    // Keeps keyboard and gamepad focus off a button that fills the screen but shows nothing.
    m.rootButton->SetNavigable(false);

    // Copied out of m because m is a local: a handler holding a reference to it would dangle once
    // this function returns.
    engine::Button* button = m.rootButton;
    engine::Image* image = m.rootImage;
    closedBy.ClickEvent.Subscribe([&root, button, image] {
        root.SetActive(false);
        // The game may have switched these two off during the game over. Without the reset, the
        // overlay would open in that state next time.
        button->SetEnabled(true);
        image->SetCatchesTouches(true);
    });

    gameManager._menuPopup = &root;
    root.SetActive(false);
    return m;
}

}  // namespace app
