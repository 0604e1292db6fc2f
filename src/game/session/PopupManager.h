// SPDX-License-Identifier: MIT
// The start screen and the announcement that play begins.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace game {

class AnimTutorialController;

// Shows the start screen at launch; its start button swaps it for the in-play HUD and
// raises StartGameEvent.
class PopupManager : public engine::Component {
public:
    // Raised when the start button is pressed.
    engine::Event<> StartGameEvent;

    // Parts of the start screen and of the HUD (set by the scene).
    engine::SceneObject* _intro = nullptr;
    engine::SceneObject* _mainMenu = nullptr;
    engine::SceneObject* _progressPanel = nullptr;
    engine::SceneObject* _feverProgressPanel = nullptr;
    // The animated tutorial (set by the scene; kept for the scene, not used here).
    AnimTutorialController* _animTutorialController = nullptr;
    // The start button of the start screen (set by the scene).
    engine::Button* _startButton = nullptr;

    // Shows the start screen and binds the start button.
    void Start() override;

private:
    // Hides the start screen, shows the HUD and starts play.
    void StartGame();
};

}  // namespace game
