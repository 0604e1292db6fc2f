// SPDX-License-Identifier: MIT
// The pause screen: the world stands still under it; resume, restart, settings, quit.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace app {

class SettingsPanel;

// Opens and closes the pause screen. While it is open the program runs still frames
// (the world, its clocks and its sequences stand still; only the interface answers),
// and the application counts as paused, as when the window loses focus.
// Note: lives on an object that stays active; its screen is a widget tree of its own.
class PauseMenu : public engine::Component {
public:
    // The screen's root and its restart button (set by the scene).
    engine::SceneObject* _root = nullptr;
    engine::SceneObject* _restartButton = nullptr;
    SettingsPanel* _settings = nullptr;
    // Whether a level is in play now, so that restarting it makes sense; and what
    // restarting does (set by the scene).
    std::function<bool()> _canRestart;
    std::function<void()> _restart;

    // Shows the screen; the restart button only while a level is in play.
    void Open();
    // Hides the screen (and the settings panel over it) and lets the world go on.
    void Close();
    bool IsOpen() const { return _open; }

    // The restart button: closes the screen, then restarts the level.
    void Restart();
    // The quit button: ends the program.
    void Quit();

private:
    bool _open = false;
};

}  // namespace app
