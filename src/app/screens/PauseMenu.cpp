// SPDX-License-Identifier: MIT
// The pause screen: the world stands still under it; resume, restart, settings, quit.
#include "app/screens/PauseMenu.h"

#include "app/screens/SettingsPanel.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace app {

void PauseMenu::Open() {
    if (_open) return;
    _open = true;
    _restartButton->SetActive(_canRestart && _canRestart());
    _root->SetActive(true);
    GetScene().SetApplicationPaused(true);
}

void PauseMenu::Close() {
    if (!_open) return;
    _open = false;
    if (_settings) _settings->Close();
    _root->SetActive(false);
    GetScene().SetApplicationPaused(false);
}

void PauseMenu::Restart() {
    const bool allowed = _canRestart && _canRestart();
    Close();
    if (allowed && _restart) _restart();
}

void PauseMenu::Quit() { GetScene().Quit(); }

}  // namespace app
