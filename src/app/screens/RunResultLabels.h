// SPDX-License-Identifier: MIT
// The lines the end-of-level cards add under their titles: the level won, and how far a
// lost run got.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace game {
class GameManager;
}

namespace app {

// On the level-complete card: "LEVEL 12" for the level just won, set as the card appears
// (before the stored index moves on).
class CompletedLevelLabel : public engine::Component {
public:
    // Set by the scene.
    game::GameManager* _gameManager = nullptr;
    engine::Text* _text = nullptr;
    std::string _label;

    void OnEnable() override;
};

// On the game-over screen: "80 % OF LEVEL 41", the share of the level's rows the run
// reached before its final death. Lives on an object that is always active, so that it
// follows every level's progress while the card is hidden.
class RunProgressLabel : public engine::Component {
public:
    // Set by the scene.
    game::GameManager* _gameManager = nullptr;
    engine::Text* _text = nullptr;
    std::string _label;

    void Start() override;
    void OnDestroy() override;

    // The share of the level reached (0 .. 1) as last reported.
    float Progress() const { return _progress; }

private:
    engine::Connection _progressConnection = 0;
    engine::Connection _gameOverConnection = 0;
    float _progress = 0.0f;
};

}  // namespace app
