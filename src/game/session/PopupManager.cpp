// SPDX-License-Identifier: MIT
// The start screen and the announcement that play begins.
#include "game/session/PopupManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PopupManager::Start() {
    Show(_intro, true);
    Show(_mainMenu, true);
    _startButton->ClickEvent.Subscribe([this] { StartGame(); });
}

void PopupManager::StartGame() {
    Show(_intro, false);
    Show(_mainMenu, false);
    Show(_progressPanel, true);
    Show(_feverProgressPanel, true);
    StartGameEvent.Invoke();
}

}  // namespace game
