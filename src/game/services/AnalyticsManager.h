// SPDX-License-Identifier: MIT
// Reports level attempts and play sessions to the two analytics services.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/common/IAnalyticsB.h"

namespace game {

class GameManager;
class IAnalyticsA;
class LevelManager;

// Follows the session's events and reports, per level, a start and then a failure or a
// completion with the whole seconds spent; when the app goes to the background it reports
// the play time since the last report, rounded up to 30 s, as a numbered app session.
// Note: both clocks run on scaled time, so they stand still on the level-complete screen.
class AnalyticsManager : public engine::Component {
public:
    // Preferences key of the number of the next session reported.
    static constexpr std::string_view gameSessionIndexName = "SessionIndex";
    // Source of the session events (set by the scene).
    GameManager* _gameManager = nullptr;
    // Source of the current level index (set by the scene).
    LevelManager* _levelManager = nullptr;
    // The two services (set by the scene).
    IAnalyticsA* _analyticsA = nullptr;
    IAnalyticsB* _analyticsB = nullptr;

    // Starts service A, subscribes to the session events and loads the session number.
    void Wake() override;
    // Runs the level and play-time clocks.
    void Tick() override;
    // Going to the background sends the session report; coming back does nothing, and
    // neither the pause screen nor quitting sends one.
    void OnApplicationBackground(bool inBackground) override;

    // Number of the app session the next report carries.
    int GameSessionIndex() const { return _gameSessionIndex; }
    // Play time counted since the last report, scaled seconds.
    float GameSessionDuration() const { return _gameSessionDuration; }
    // Time spent in the current level attempt, scaled seconds.
    float LevelSessionDuration() const { return _levelSessionDuration; }

    // Report name of a session: "Session_" + index + ":" + play time rounded up to the
    // next multiple of 30 s (an exact multiple goes to the next one).
    static std::string SessionEventName(int sessionIndex, float playSeconds);

private:
    // Play time is reported in steps of this many seconds.
    static constexpr int SessionBucket = 30;

    void OnGameStart();
    void OnGameOver();
    void OnLevelUp();
    static std::string LevelName(int levelNumber);

    bool _shouldStartCountingGameSessionLength = false;
    float _gameSessionDuration = 0.0f;
    int _gameSessionIndex = 1;
    bool _shouldStartCountingLevelSessionLength = false;
    float _levelSessionDuration = 0.0f;
    ProgressionEventParams _eventParams;
};

}  // namespace game
