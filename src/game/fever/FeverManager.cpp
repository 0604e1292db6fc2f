// SPDX-License-Identifier: MIT
// The fever meter, filled row by row, and the timed fever mode it triggers.
#include "game/fever/FeverManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

void FeverManager::Tick() {
    if (_isFeverOn) return;
    Progress(_progress - GetTime().DeltaTime() * _decreasePerSecond);
}

void FeverManager::CorrectShoot() {
    if (_isFeverOn) return;
    Progress(_progress + _correctShootReward);
}

void FeverManager::Progress(float value) {
    _progress = std::clamp(value, 0.0f, 1.0f);
    UpdateFeverState();
}

void FeverManager::UpdateFeverState() {
    FeverModeStartDeltaEvent.Invoke(_progress);
    if (_progress < 1.0f) return;
    // Subscribers of the start event already see fever mode on.
    _isFeverOn = true;
    FeverModeStartEvent.Invoke();
    StartRoutine(OnWarningIconBlink());
    StartRoutine(FeverTimer());
}

engine::Routine FeverManager::OnWarningIconBlink() {
    co_await engine::WaitForSeconds{_duration - _endDeltaDuration};
    FeverModeEndDeltaEvent.Invoke(_endDeltaDuration);
}

// Stands in for the gauge's drain until the fever gauge exists: ends fever mode after
// its length in scaled time.
engine::Routine FeverManager::FeverTimer() {
    co_await engine::WaitForSeconds{_duration};
    OnFeverEnd();
}

void FeverManager::ResetProgress() {
    Progress(0.0f);
    _isFeverOn = false;
    StopAllRoutines();
}

void FeverManager::OnFeverEnd() {
    ResetProgress();
    FeverModeEndEvent.Invoke();
}

}  // namespace game
