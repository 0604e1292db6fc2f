// SPDX-License-Identifier: MIT
// The counter of finished sessions behind the rating prompt.
#include "game/screens/RateUsComponent.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"

namespace game {

void RateUsComponent::Start() { _sessionFinishedCount = GetSessionFinishedCount(); }

void RateUsComponent::OnSessionFinished() {
    IncrSessionFinishedCount();
    if (_sessionFinishedCount == _initialSessionFinishedCount && _rateUsController) _rateUsController->SetActive(true);
}

int RateUsComponent::GetSessionFinishedCount() const {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    return prefs ? prefs->GetInt(SessionFinishedCountKey, 0) : 0;
}

void RateUsComponent::IncrSessionFinishedCount() {
    ++_sessionFinishedCount;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(SessionFinishedCountKey, _sessionFinishedCount);
}

void RateUsComponent::SetSessionFinishedCountZero() {
    _sessionFinishedCount = 0;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(SessionFinishedCountKey, 0);
}

}  // namespace game
