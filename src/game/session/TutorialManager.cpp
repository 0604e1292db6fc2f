// SPDX-License-Identifier: MIT
// The one-line controls hint shown whenever a level becomes ready to play.
#include "game/session/TutorialManager.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/session/PopupManager.h"

namespace game {

void TutorialManager::Start() {
    _startGameConnection = _popupManager->StartGameEvent.Subscribe([this] { OnLevelReadyToPlay(); });
    _replayConnection = _gameManager->ReplayLevelEvent.Subscribe([this] { OnLevelReadyToPlay(); });
    _nextLevelConnection = _gameManager->StartNextLevelEvent.Subscribe([this] { OnLevelReadyToPlay(); });
}

void TutorialManager::OnDestroy() {
    _popupManager->StartGameEvent.Unsubscribe(_startGameConnection);
    _gameManager->ReplayLevelEvent.Unsubscribe(_replayConnection);
    _gameManager->StartNextLevelEvent.Unsubscribe(_nextLevelConnection);
}

// Buttons fire on release, so the touch that started the level does not hide the hint;
// nor does a quick click whose press and release land in the frame that shows it: the
// hint goes at the touch after that.
void TutorialManager::Tick() {
    const std::int64_t frame = GetTime().FrameCount();
    if (_controlsTutorialText->IsEnabled() && frame != _shownInFrame && GetScene().GetInput().PointerWentDown())
        _controlsTutorialText->SetEnabled(false);
}

void TutorialManager::OnLevelReadyToPlay() {
    _controlsTutorialText->SetEnabled(true);
    _shownInFrame = GetTime().FrameCount();
}

}  // namespace game
