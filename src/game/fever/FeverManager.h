// SPDX-License-Identifier: MIT
// The fever meter, filled row by row, and the timed fever mode it triggers.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace game {

class CircularProgressBarController;
class FeverViewManager;
class WarningIconController;

// Owns the fever meter (0..1): every progress event adds a step, time drains it, and a
// full meter starts fever mode for a fixed time, its last part a warning phase.
// Note: the length of fever mode is the gauge's drain, on unscaled time; the warning is
// a routine on scaled time. The two agree only while the time scale is 1.
// Note: ending fever mode early stops the drain and the warning with it.
// Note: the three views may be left unset (scenes without the HUD still run the meter and
// its events), but without the gauge nothing times fever mode: it then lasts until it is
// ended from outside.
class FeverManager : public engine::Component {
public:
    // Raised on every assignment of the meter, with the new value: every frame while
    // fever mode is off, so subscribers must stay cheap.
    engine::Event<float> FeverModeStartDeltaEvent;
    // Raised when fever mode starts; IsFeverOn() is already true.
    engine::Event<> FeverModeStartEvent;
    // Raised whenever fever mode is ended.
    engine::Event<> FeverModeEndEvent;
    // Raised when the warning phase starts, with its length.
    engine::Event<float> FeverModeEndDeltaEvent;

    // Switches the scene's fever look (set by the scene).
    FeverViewManager* _feverViewManager = nullptr;
    // Meter fraction added per progress event.
    float _correctShootReward = 0.0f;
    // Meter fraction lost per second of scaled time while fever mode is off.
    float _decreasePerSecond = 0.0f;
    // Length of fever mode, seconds.
    float _duration = 1.0f;
    // Length of the warning phase at the end of fever mode, seconds.
    float _endDeltaDuration = 0.0f;
    // The on-screen gauge, whose drain times fever mode (set by the scene).
    CircularProgressBarController* _circularProgressBarController = nullptr;
    // The blinking warning sign (set by the scene).
    WarningIconController* _warningIconController = nullptr;
    // Colour of the gauge during fever mode.
    glm::vec4 _feverColor{1.0f};

    // Lets the meter decay while fever mode is off.
    void Tick() override;

    // Adds one reward to the meter unless fever mode is on.
    void CorrectShoot();
    // True from the start of fever mode until the meter is reset.
    bool IsFeverOn() const { return _isFeverOn; }
    // Clears the meter, leaves fever mode and stops its drain and warning.
    void ResetProgress();
    // Ends fever mode (also when it is not on) and raises FeverModeEndEvent.
    void OnFeverEnd();

    // The meter, 0..1.
    float Progress() const { return _progress; }

private:
    void Progress(float value);
    void UpdateFeverState();
    engine::Routine OnWarningIconBlink();

    float _progress = 0.0f;
    bool _isFeverOn = false;
};

}  // namespace game
