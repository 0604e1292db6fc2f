// SPDX-License-Identifier: MIT
// The counter of finished sessions behind the rating prompt, its texts and its adapter.
#include "game/screens/RateUsComponent.h"

#include <climits>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/screens/AndroidPlatform.h"

namespace game {

void RateUsComponent::Start() {
    if (_storeRating && _urlOpener) m_currentPlatform = std::make_unique<AndroidPlatform>(GoogleAppId, _storeRating, _urlOpener);
    else engine::Log::Warn("RateUsComponent: no store-rating plugin or link opener set; the prompt's answers open nothing");
    _sessionFinishedCount = GetSessionFinishedCount();
}

void RateUsComponent::OnSessionFinished() {
    IncrSessionFinishedCount();
    if (_sessionFinishedCount == _initialSessionFinishedCount && _rateUsController) _rateUsController->SetActive(true);
}

int RateUsComponent::GetSessionFinishedCount() const {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    return prefs ? prefs->GetInt(SessionFinishedCountKey, 0) : 0;
}

void RateUsComponent::IncrSessionFinishedCount() {
    // A counter at the top of its range stays there rather than wrapping round.
    if (_sessionFinishedCount < INT_MAX) ++_sessionFinishedCount;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(SessionFinishedCountKey, _sessionFinishedCount);
}

void RateUsComponent::SetSessionFinishedCountZero() {
    _sessionFinishedCount = 0;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(SessionFinishedCountKey, 0);
}

void RateUsComponent::ShowRateUs() {
    if (m_currentPlatform) m_currentPlatform->ShowRateUsPopup();
}

void RateUsComponent::ShowFeedback() {
    if (m_currentPlatform) m_currentPlatform->ShowFeedbackPopup(_email, _subject);
}

}  // namespace game
