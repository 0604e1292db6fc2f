// SPDX-License-Identifier: MIT
// The animated tutorial shown after a death on the first levels.
#include "game/session/AnimTutorialController.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace game {

void AnimTutorialController::Wake() {
    _okButton->ClickEvent.Subscribe([this] { OnOkButtonClicked(); });
    _skipButton->ClickEvent.Subscribe([this] { OnSkipButtonClicked(); });
}

bool AnimTutorialController::ShouldShowTutorial(int currentLevelIndex) const {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    const int shouldSkip = prefs ? prefs->GetInt(ShouldSkipKey, 0) : 0;
    return shouldSkip == 0 && currentLevelIndex < tutorialWatchLevelCount;
}

void AnimTutorialController::ShowTutorial(std::function<void()> callback) {
    if (_panel) _panel->SetActive(true);
    _replayLevelImmediately = std::move(callback);
}

void AnimTutorialController::OnOkButtonClicked() {
    // The level is rebuilt before the panel goes away.
    if (_replayLevelImmediately) _replayLevelImmediately();
    if (_panel) _panel->SetActive(false);
}

void AnimTutorialController::OnSkipButtonClicked() {
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(ShouldSkipKey, 1);
    OnOkButtonClicked();
}

}  // namespace game
