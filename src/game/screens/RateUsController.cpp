// SPDX-License-Identifier: MIT
// The rating prompt's view: its texts and three answers, turned into the feedback request.
#include "game/screens/RateUsController.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/RateUsComponent.h"

namespace game {

// The connections from Subscribe are not kept, so emptying the whole events is how old answers are
// dropped. It has to come before each new binding, or one tap would run old and new answers
// together.
void RateUsController::ClearHandlers() {
    _accept->ClickEvent.Clear();
    _later->ClickEvent.Clear();
    _decline->ClickEvent.Clear();
}

void RateUsController::OnEnable() {
    _title->SetText(_rateUsComponent->GetRateUsTitleText());
    _message->SetText(_rateUsComponent->GetRateUsMessageText());
    ClearHandlers();
    _accept->ClickEvent.Subscribe([this] { OnRateUsAcceptClicked(); });
    _later->ClickEvent.Subscribe([this] { OnRateUsLaterClicked(); });
    _decline->ClickEvent.Subscribe([this] { OnRateUsDeclineClicked(); });
}

// Switching the object off lets the next activation run OnEnable again, which binds the rating
// answers anew.
void RateUsController::Hide() { Object().SetActive(false); }

void RateUsController::OnRateUsAcceptClicked() {
    // The count is left as it is. If the prompt opened at 5, the next finished session makes 6 and
    // the equality test no longer matches.
    _rateUsComponent->ShowRateUs();
    Hide();
}

void RateUsController::OnRateUsLaterClicked() {
    // Counting restarts, so with a set count of 5 the prompt returns after five more finished
    // sessions.
    _rateUsComponent->SetSessionFinishedCountZero();
    Hide();
}

void RateUsController::OnRateUsDeclineClicked() {
    // The prompt stays open and becomes the feedback request.
    ClearHandlers();
    _title->SetText(_rateUsComponent->GetFeedbackTitleText());
    _message->SetText(_rateUsComponent->GetFeedbackMessageText());
    _later->Object().SetActive(false);
    _accept->ClickEvent.Subscribe([this] { OnFeedbackAcceptClicked(); });
    _decline->ClickEvent.Subscribe([this] { OnFeedbackDeclineClicked(); });
}

void RateUsController::OnFeedbackAcceptClicked() {
    _rateUsComponent->ShowFeedback();
    Hide();
}

void RateUsController::OnFeedbackDeclineClicked() { Hide(); }

}  // namespace game
