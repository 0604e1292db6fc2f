// SPDX-License-Identifier: MIT
// The rating prompt, which a decline turns into the feedback request.
#include "app/screens/RateUsPrompt.h"

#include "app/screens/ColumnLayout.h"

#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/RateUsController.h"

namespace app {

namespace {

// Sits on the later button. The feedback request is the prompt without its later button,
// so the accept caption follows that button: it reads "send" while the button is gone
// and "rate" whenever it is shown again.
class AcceptCaptionFollower : public engine::Component {
public:
    AcceptCaptionFollower(engine::Text& caption, std::string rateLabel, std::string feedbackLabel)
        : _caption(caption),
          _rateLabel(std::move(rateLabel)),
          _feedbackLabel(std::move(feedbackLabel)) {}

    void OnEnable() override { _caption.SetText(_rateLabel); }
    // Also when the whole prompt is hidden; the next showing puts it right before it draws.
    void OnDisable() override { _caption.SetText(_feedbackLabel); }

private:
    engine::Text& _caption;
    std::string _rateLabel;
    std::string _feedbackLabel;
};

engine::Text& CaptionOf(game::AnimatingButton& button) {
    return *button.Object().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

RateUsPrompt BuildRateUsPrompt(engine::Scene& scene, engine::SceneObject& canvas,
                               game::RateUsComponent& component, const ScreenSettings& settings) {
    RateUsPrompt p;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "RateUsPrompt");
    p.root = &root;
    // Opens over the level-complete screen; the screen's button waits until the answer.
    MakeBackdrop(scene, root, "Backdrop", settings.dimColor);
    engine::SceneObject& card =
        MakeImage(scene, root, "Card", Centred({0.0f, 0.0f}, {920.0f, 1000.0f}), "rounded",
                  settings.cardColor, true)
            .Object();
    p.title = &MakeText(scene, card, "Title", Centred({0.0f, 360.0f}, {880.0f, 130.0f}), "", 78.0f,
                        settings.accentColor);
    p.message = &MakeText(scene, card, "Message", Centred({0.0f, 170.0f}, {880.0f, 220.0f}), "",
                          46.0f, settings.textColor);
    p.acceptButton = &MakeButton(
        scene, card, "RateAcceptButton", Centred({0.0f, -80.0f}, {640.0f, 160.0f}),
        settings.rateAcceptLabel, 72.0f, settings.accentColor, settings.darkTextColor, settings);
    p.laterButton = &MakeButton(scene, card, "RateLaterButton",
                                Centred({0.0f, -250.0f}, {640.0f, 120.0f}), settings.rateLaterLabel,
                                54.0f, settings.secondaryColor, settings.textColor, settings);
    p.declineButton = &MakeButton(
        scene, card, "RateDeclineButton", Centred({0.0f, -390.0f}, {640.0f, 110.0f}),
        settings.rateDeclineLabel, 48.0f, settings.secondaryColor, settings.textColor, settings);
    // The feedback request hides Later: Decline moves up into its place.
    card.AddComponent<ColumnLayout>().SetRows(
        {&p.acceptButton->Object(), &p.laterButton->Object(), &p.declineButton->Object()});
    p.acceptCaption = &CaptionOf(*p.acceptButton);
    p.laterButton->Object().AddComponent<AcceptCaptionFollower>(
        *p.acceptCaption, settings.rateAcceptLabel, settings.feedbackAcceptLabel);

    game::RateUsController& controller = root.AddComponent<game::RateUsController>();
    controller._title = p.title;
    controller._message = p.message;
    controller._accept = p.acceptButton;
    controller._later = p.laterButton;
    controller._decline = p.declineButton;
    controller._rateUsComponent = &component;
    p.controller = &controller;

    component._rateUsController = &root;
    root.SetActive(false);
    return p;
}

}  // namespace app
