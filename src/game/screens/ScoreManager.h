// SPDX-License-Identifier: MIT
// The run's score: points for every row entered, double in fever mode.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class FeverManager;
class LevelGenerator;

// Counts 5 points per progress event (10 in fever mode) and announces each new total.
class ScoreManager : public engine::Component {
public:
    // Raised with the new total after every change made by a row.
    engine::Event<int> UpdateScoreEvent;
    // Asked whether fever mode is on (set by the scene).
    FeverManager* _feverManager = nullptr;
    // Source of the row events (set by the scene).
    LevelGenerator* _levelGenerator = nullptr;

    // Subscribes to the row events.
    void Wake() override;
    // Leaves the row events.
    void OnDestroy() override;

    // The run's score.
    int GetScore() const { return _score; }
    // Score back to 0, without an event.
    void ResetScore() { _score = 0; }

private:
    void OnPlayerBreakWall(float isPerfect);

    int _score = 0;
    engine::Connection _progressConnection = 0;
};

}  // namespace game
