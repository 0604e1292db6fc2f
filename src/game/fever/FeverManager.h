// SPDX-License-Identifier: MIT
// The fever meter, filled row by row, and the timed fever mode it triggers.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

// Owns the fever meter (0..1): every progress event adds a step, time drains it, and a
// full meter starts fever mode for a fixed time.
class FeverManager : public engine::Component {
public:
    // Raised on every assignment of the meter, with the new value.
    engine::Event<float> FeverModeStartDeltaEvent;
    // Raised when fever mode starts.
    engine::Event<> FeverModeStartEvent;
    // Raised whenever fever mode is ended.
    engine::Event<> FeverModeEndEvent;
    // Raised when the warning phase starts, with its length.
    engine::Event<float> FeverModeEndDeltaEvent;

    // Meter fraction added per progress event.
    float _correctShootReward = 0.0f;
    // Meter fraction lost per second of scaled time while fever mode is off.
    float _decreasePerSecond = 0.0f;
    // Length of fever mode, seconds.
    float _duration = 1.0f;
    // Length of the warning phase at the end of fever mode, seconds.
    float _endDeltaDuration = 0.0f;

    // Lets the meter decay while fever mode is off.
    void Tick() override;

    // Adds one reward to the meter unless fever mode is on.
    void CorrectShoot();
    // True from the start of fever mode until the meter is reset.
    bool IsFeverOn() const { return _isFeverOn; }
    // Clears the meter and leaves fever mode.
    void ResetProgress();
    // Ends fever mode (also when it is not on) and raises FeverModeEndEvent.
    void OnFeverEnd();

    // The meter, 0..1.
    float Progress() const { return _progress; }

private:
    void Progress(float value);
    void UpdateFeverState();
    engine::Routine OnWarningIconBlink();
    engine::Routine FeverTimer();

    float _progress = 0.0f;
    bool _isFeverOn = false;
};

}  // namespace game
