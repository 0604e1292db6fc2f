// SPDX-License-Identifier: MIT
// The one-line controls hint shown whenever a level becomes ready to play.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace game {

class GameManager;
class PopupManager;

// Shows the controls hint at the start of play, after every replay and at every next
// level, and hides it at the first touch that follows.
class TutorialManager : public engine::Component {
public:
    // The hint; visible while the widget is enabled (set by the scene).
    engine::Text* _controlsTutorialText = nullptr;
    // References, set by the scene.
    PopupManager* _popupManager = nullptr;
    GameManager* _gameManager = nullptr;

    // Listens for the three moments a level becomes ready to play.
    void Start() override;
    // Hides the hint at a touch.
    void Tick() override;
    // Leaves the three events.
    void OnDestroy() override;

private:
    void OnLevelReadyToPlay();

    engine::Connection _startGameConnection = 0;
    engine::Connection _replayConnection = 0;
    engine::Connection _nextLevelConnection = 0;
    // The frame the hint last appeared in.
    std::int64_t _shownInFrame = -1;
};

}  // namespace game
