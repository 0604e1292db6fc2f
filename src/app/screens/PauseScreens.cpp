// SPDX-License-Identifier: MIT
// The pause screen, the settings panel and the keyboard focus frame.
#include "app/screens/PauseScreens.h"

#include "app/BuildVersion.h"
#include "app/screens/ColumnLayout.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/SettingsPanel.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/AnimatingToggle.h"

namespace app {

// Builds three widget trees in code: the pause card, the settings card and a frame of four thin
// edges. Both cards follow one path: a backdrop, a card, controls stacked by a running y, then
// click handlers and pointers handed to the component that opens and closes the screen. Each tree
// is left hidden at the end, so that component, or whoever holds the frame, decides when it shows.
// The menu and panel must be given their pointers here before they are first opened.
PauseScreen BuildPauseScreen(engine::Scene& scene, engine::SceneObject& canvas, PauseMenu& menu,
                             SettingsPanel& settingsPanel, const ScreenSettings& settings) {
    PauseScreen s;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "PauseScreen");
    s.root = &root;
    MakeBackdrop(scene, root, "Backdrop", settings.dimColor);
    // Without Quit (in a browser) the card is one button shorter, its margins the same.
    const float spare = settings.quitShown ? 0.0f : 100.0f;
    // The card is centred, so losing 200 of height moves its top and its bottom by 100 each. That
    // is why the title and the first button also come down by spare.
    engine::SceneObject& card = MakeImage(scene, root, "Card", Centred({0.0f, 0.0f}, {840.0f, 1120.0f - 2.0f * spare}),
                                          "rounded", settings.cardColor, true)
                                    .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 420.0f - spare}, {800.0f, 150.0f}), settings.pauseTitle, 110.0f,
             settings.textColor);

    // One column of buttons; the first one is the way back into the game.
    const glm::vec2 size{620.0f, 160.0f};
    float y = 220.0f - spare;
    // Captures y by reference, so the order of the calls is the order on the card, top to bottom.
    auto next = [&](const char* name, const std::string& label, bool main) {
        game::AnimatingButton& b =
            MakeButton(scene, card, name, Centred({0.0f, y}, size), label, 70.0f,
                       main ? settings.accentColor : settings.secondaryColor,
                       main ? settings.darkTextColor : settings.textColor, settings);
        // A height of 160 plus a gap of 40. With Quit the centres are 220, 20, -180 and -380;
        // without it the first three are 120, -80 and -280, and either way 100 is left under the
        // last button shown.
        y -= 200.0f;
        return &b;
    };
    s.resumeButton = next("ResumeButton", settings.resumeLabel, true);
    s.resumeButton->SetMainControl(true);
    s.restartButton = next("RestartButton", settings.restartLabel, false);
    s.settingsButton = next("SettingsButton", settings.settingsLabel, false);
    s.quitButton = next("QuitButton", settings.quitLabel, false);
    // The button is built even when it is not shown, so the column's rows, the handler below and
    // the returned struct all have a real object to point to. As the last row, it leaves no gap
    // when hidden.
    if (!settings.quitShown) s.quitButton->Object().SetActive(false);
    // Restart shows only in play: outside it the buttons under it close up.
    card.AddComponent<ColumnLayout>().SetRows({&s.resumeButton->Object(), &s.restartButton->Object(),
                                               &s.settingsButton->Object(), &s.quitButton->Object()});

    // The handlers keep plain pointers, so the menu and the settings panel must live as long as
    // these buttons can be clicked.
    PauseMenu* pause = &menu;
    SettingsPanel* panel = &settingsPanel;
    s.resumeButton->ClickEvent.Subscribe([pause] { pause->Close(); });
    s.restartButton->ClickEvent.Subscribe([pause] { pause->Restart(); });
    s.settingsButton->ClickEvent.Subscribe([panel] { panel->Open(); });
    s.quitButton->ClickEvent.Subscribe([pause] { pause->Quit(); });

    menu._root = &root;
    // PauseMenu::Open sets this button before it shows the root, so the column already knows which
    // rows are hidden when the card appears.
    menu._restartButton = &s.restartButton->Object();
    menu._settings = &settingsPanel;
    root.SetActive(false);
    return s;
}

// Builds the settings card with five switch rows and a close button, then gives the root and the
// switches to the panel. Only the close button gets a handler here.
SettingsScreen BuildSettingsScreen(engine::Scene& scene, engine::SceneObject& canvas, SettingsPanel& panel,
                                   const ScreenSettings& settings) {
    SettingsScreen s;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "SettingsPanel");
    s.root = &root;
    MakeBackdrop(scene, root, "Backdrop", settings.dimColor);
    // Opaque: it opens over other cards (the pause screen), whose words must not show through.
    // Raised a little, so that the controls hint under the start screen stays clear of it.
    engine::SceneObject& card = MakeImage(scene, root, "Card", Centred({0.0f, 100.0f}, {900.0f, 1300.0f}), "rounded",
                                          glm::vec4(glm::vec3(settings.cardColor), 1.0f), true)
                                    .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 520.0f}, {840.0f, 140.0f}), settings.settingsTitle, 96.0f,
             settings.textColor);

    // One row a switch: its name on the left, the switch on the right.
    float y = 330.0f;
    auto row = [&](const char* name, const std::string& label) {
        engine::SceneObject& line = MakeRect(scene, card, "Row", Centred({0.0f, y}, {780.0f, 150.0f}));
        engine::Text& text = MakeText(scene, line, "Label", Place{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {520.0f, 120.0f}},
                                      label, 56.0f, settings.textColor);
        text.SetAlignment(engine::TextAlignment::MiddleLeft);
        game::AnimatingToggle& toggle =
            MakePictureToggle(scene, line, name, Place{{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {230.0f, 130.0f}},
                              "toggle_on", "toggle_off", settings);
        // A row's 150 plus a gap of 15. The five rows centre on 330, 165, 0, -165 and -330, so the
        // last ends at -405, just above the close button's top at -420. A sixth row would run into
        // it.
        y -= 165.0f;
        return &toggle;
    };
    s.vibrationToggle = row("SettingsVibrationToggle", settings.vibrationSettingLabel);
    s.soundToggle = row("SoundToggle", settings.soundSettingLabel);
    s.musicToggle = row("MusicToggle", settings.musicSettingLabel);
    s.reducedMotionToggle = row("ReducedMotionToggle", settings.reducedMotionSettingLabel);
    s.fullscreenToggle = row("FullscreenToggle", settings.fullscreenSettingLabel);
    // Hides the whole row, the switch's parent, so that its label goes too. Nothing closes up this
    // column, so a row hidden higher up would leave a gap.
    if (!settings.fullscreenShown) s.fullscreenToggle->Object().Parent()->SetActive(false);

    s.closeButton = &MakeButton(scene, card, "SettingsCloseButton", Centred({0.0f, -500.0f}, {560.0f, 160.0f}),
                                settings.closeLabel, 70.0f, settings.accentColor, settings.darkTextColor, settings);
    SettingsPanel* p = &panel;
    s.closeButton->ClickEvent.Subscribe([p] { p->Close(); });
    // Which build this is, small under the button: what a player reports with a fault.
    MakeText(scene, card, "VersionLabel", Centred({0.0f, -612.0f}, {840.0f, 50.0f}), std::string("Brickroll ") + BuildVersion(),
             34.0f, glm::vec4(glm::vec3(settings.textColor), 0.55f));

    panel._root = &root;
    panel._vibrationToggle = s.vibrationToggle;
    panel._soundToggle = s.soundToggle;
    panel._musicToggle = s.musicToggle;
    panel._reducedMotionToggle = s.reducedMotionToggle;
    panel._fullscreenToggle = s.fullscreenToggle;
    root.SetActive(false);
    return s;
}

// Builds the frame on a canvas of its own, apart from the screens. The 100 by 100 size is only a
// start: the edges are anchored to the frame's sides and follow the size it is given.
engine::SceneObject& BuildFocusFrame(engine::Scene& scene, const ScreenSettings& settings) {
    engine::SceneObject& canvasObject = scene.CreateObject("FocusCanvas");
    canvasObject.AddComponent<engine::Canvas>().SetSortOrder(100);
    engine::SceneObject& frame = MakeRect(scene, canvasObject, "FocusFrame", Centred({0.0f, 0.0f}, {100.0f, 100.0f}));
    const float t = 10.0f;
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, size;
    } edges[] = {
        {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, t}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, t}},
        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {t, 0.0f}},
        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {t, 0.0f}},
    };
    for (const auto& e : edges) {
        engine::SceneObject& edge = scene.CreateObject(e.name, &frame);
        auto& rect = edge.AddComponent<engine::RectTransform>();
        rect.SetAnchors(e.anchorMin, e.anchorMax);
        // The pivot is the middle of the anchors, which keeps each edge inside the frame. Top has
        // anchors (0, 1) and (1, 1), so its pivot is (0.5, 1) and its thickness of 10 hangs down
        // from the border.
        rect.SetPivot((e.anchorMin + e.anchorMax) * 0.5f);
        // The zero is added to the stretched side, so Top on a frame 300 wide is 300 by 10.
        rect.SetSizeDelta(e.size);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        auto& image = edge.AddComponent<engine::Image>("white");
        image.SetColor(settings.focusColor);
        // The edges lie over the control they surround, so they must let its touches through.
        image.SetCatchesTouches(false);
    }
    frame.SetActive(false);
    return frame;
}

}  // namespace app
