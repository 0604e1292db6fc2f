// SPDX-License-Identifier: MIT
// The start screen and the announcement that play begins.
#include "game/session/PopupManager.h"

#include "engine/SceneObject.h"

namespace game {

namespace {
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PopupManager::Start() {
    Show(_intro, true);
    Show(_mainMenu, true);
}

void PopupManager::StartGame() {
    Show(_intro, false);
    Show(_mainMenu, false);
    Show(_progressPanel, true);
    Show(_feverProgressPanel, true);
    StartGameEvent.Invoke();
}

}  // namespace game
