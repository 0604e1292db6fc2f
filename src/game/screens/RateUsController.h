// SPDX-License-Identifier: MIT
// The rating prompt's view: its texts and three answers, turned into the feedback request.
#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class RateUsComponent;

// Sits on the prompt's own object. Each time the prompt is shown it shows the rating
// texts and binds accept (rate in the store), later (count again from 0) and decline
// (ask for feedback instead). As the feedback request, accept opens the mail and decline
// closes it; the later button is hidden.
// Note: binding replaces every click handler the three buttons had, so one tap runs one
// answer however often the prompt has been shown.
class RateUsController : public engine::Component {
public:
    // The prompt's title and message (set by the scene).
    engine::Text* _title = nullptr;
    engine::Text* _message = nullptr;
    // The three answers (set by the scene).
    engine::Button* _accept = nullptr;
    engine::Button* _later = nullptr;
    engine::Button* _decline = nullptr;
    // The counter, texts and adapter (set by the scene).
    RateUsComponent* _rateUsComponent = nullptr;

    // Shows the rating request and binds its answers.
    void OnEnable() override;

private:
    void OnRateUsAcceptClicked();
    void OnRateUsLaterClicked();
    void OnRateUsDeclineClicked();
    void OnFeedbackAcceptClicked();
    void OnFeedbackDeclineClicked();
    void ClearHandlers();
    void Hide();
};

}  // namespace game
