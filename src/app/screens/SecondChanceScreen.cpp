// SPDX-License-Identifier: MIT
// The second-chance offer: a running-out ring, watch a video to go on, or skip.
#include "app/screens/SecondChanceScreen.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/SecondChanceManager.h"
#include "game/screens/SecondChancePopup.h"

namespace app {

// Builds the offer from the back to the front: a full-screen popup, its dimming, a card, and on
// the card the texts, the ring and the two buttons. The pointers gathered on the way go into the
// returned struct and also into the view component on the popup, which is then handed to the
// manager. The view is added after the widgets because its fields are filled from them. The struct
// only points at objects made in the scene and frees nothing.
SecondChanceScreen BuildSecondChanceScreen(engine::Scene& scene, engine::SceneObject& canvas,
                                           game::SecondChanceManager& manager,
                                           const ScreenSettings& settings) {
    SecondChanceScreen s;
    engine::SceneObject& popup = MakeFullRect(scene, canvas, "SecondChancePopup");
    s.popup = &popup;
    // The dead ball stays in view behind the dimming; nothing under it takes a tap.
    MakeBackdrop(scene, popup, "Backdrop", settings.dimColor);
    // Unlike MakeImage's default, the card catches touches itself. It reaches 590 units above and
    // below its centre, and its contents must stay inside that: the title's top is at 530 and the
    // skip button's bottom at -500.
    engine::SceneObject& card =
        MakeImage(scene, popup, "Card", Centred({0.0f, 0.0f}, {920.0f, 1180.0f}), "rounded",
                  settings.cardColor, true)
            .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 460.0f}, {880.0f, 140.0f}),
             settings.secondChanceTitle, 100.0f, settings.textColor);
    MakeText(scene, card, "Message", Centred({0.0f, 320.0f}, {880.0f, 130.0f}),
             settings.secondChanceMessage, 44.0f, settings.textColor);

    // The time left: a ring that empties clockwise from the bottom, with a play sign inside.
    MakeImage(scene, card, "TimeLeftRing", Centred({0.0f, 40.0f}, {360.0f, 360.0f}), "ring",
              settings.barBackgroundColor);
    // Same picture, place and size as the faint ring made just before, so the part that has run
    // out uncovers the ring beneath. Move or resize the two together.
    s.timeLeft = &MakeImage(scene, card, "TimeLeftFill", Centred({0.0f, 40.0f}, {360.0f, 360.0f}),
                            "ring", settings.accentColor);
    s.timeLeft->SetType(engine::ImageType::Filled);
    s.timeLeft->SetFillMethod(engine::FillMethod::Radial360);
    s.timeLeft->SetFillAmount(1.0f);
    MakeImage(scene, card, "PlaySign", Centred({12.0f, 40.0f}, {150.0f, 150.0f}), "arrow",
              settings.textColor);

    s.watchButton = &MakeButton(
        scene, card, "WatchVideoButton", Centred({0.0f, -240.0f}, {660.0f, 170.0f}),
        settings.watchVideoLabel, 70.0f, settings.accentColor, settings.darkTextColor, settings);
    s.skipButton =
        &MakeButton(scene, card, "SkipButton", Centred({0.0f, -440.0f}, {480.0f, 120.0f}),
                    settings.secondChanceSkipLabel, 50.0f, settings.secondaryColor,
                    settings.textColor, settings);
    // MakeButton returns only the button, so its caption is fetched through the child's name. The
    // result is used without a check, so the name must match the one MakeButton gives.
    s.skipCaption = s.skipButton->Object().FindChild("Label")->GetComponent<engine::Text>();

    game::SecondChancePopup& view = popup.AddComponent<game::SecondChancePopup>();
    view._buttonImage = s.timeLeft;
    view._watchVideo = s.watchButton;
    view._skipVideo = s.skipButton;
    view._skipAfter = s.skipCaption;
    s.view = &view;

    manager._secondChancePopup = &view;
    // Switching off the root hides the dimming, the card and the controls in one step.
    popup.SetActive(false);
    return s;
}

}  // namespace app
