// SPDX-License-Identifier: MIT
// The rating prompt, which a decline turns into the feedback request.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class RateUsComponent;
class RateUsController;
}  // namespace game

namespace app {

// What BuildRateUsPrompt made.
struct RateUsPrompt {
    // "RateUsPrompt": hidden until the rating component opens it; carries the controller.
    engine::SceneObject* root = nullptr;
    game::RateUsController* controller = nullptr;
    // "RateAcceptButton", "RateLaterButton" and "RateDeclineButton".
    game::AnimatingButton* acceptButton = nullptr;
    game::AnimatingButton* laterButton = nullptr;
    game::AnimatingButton* declineButton = nullptr;
    // The title and message, which the controller fills from the rating component.
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    // The accept button's caption: settings.rateAcceptLabel for the rating request,
    // settings.feedbackAcceptLabel once the later button has gone (the feedback request).
    engine::Text* acceptCaption = nullptr;
};

// Builds the prompt (title, message, accept/later/decline; the same controls serve the
// feedback request), hidden, and gives it to the component (_rateUsController); the
// controller gets the texts, the buttons and the component.
// Note: the controller binds the buttons each time the prompt is shown; nothing is bound here.
RateUsPrompt BuildRateUsPrompt(engine::Scene& scene, engine::SceneObject& canvas,
                               game::RateUsComponent& component,
                               const ScreenSettings& settings = {});

}  // namespace app
