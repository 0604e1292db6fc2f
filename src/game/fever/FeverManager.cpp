// SPDX-License-Identifier: MIT
// The fever meter, filled row by row, and the timed fever mode it triggers.
#include "game/fever/FeverManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/fever/CircularProgressBarController.h"
#include "game/fever/FeverViewManager.h"
#include "game/fever/WarningIconController.h"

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
    if (_circularProgressBarController) _circularProgressBarController->SetProgress(_progress);
    FeverModeStartDeltaEvent.Invoke(_progress);
    if (_progress < 1.0f) return;

    // Subscribers of the start event already see fever mode on.
    _isFeverOn = true;
    if (_feverViewManager) _feverViewManager->EnterFeverMode();
    FeverModeStartEvent.Invoke();
    StartRoutine(OnWarningIconBlink());
    if (_circularProgressBarController) {
        _circularProgressBarController->ChangeColor(_feverColor);
        _circularProgressBarController->SetProgress(1.0f, 0.0f, _duration, [this] { OnFeverEnd(); });
    }
}

engine::Routine FeverManager::OnWarningIconBlink() {
    co_await engine::WaitForSeconds{_duration - _endDeltaDuration};
    FeverModeEndDeltaEvent.Invoke(_endDeltaDuration);
    // The scene's colours start turning back with the warning, not at the very end.
    if (_feverViewManager) _feverViewManager->ExitFeverMode();
    if (_warningIconController) _warningIconController->SetActve(_endDeltaDuration);
}

void FeverManager::ResetProgress() {
    // Fever left before its time (finish line, next level, restart) takes its clocks
    // with it: a drain running on would go on draining the gauge and then clear the
    // meter refilled meanwhile, and a warning would blink on over the next run.
    if (_circularProgressBarController) _circularProgressBarController->StopDrain();
    if (_warningIconController) _warningIconController->Stop();
    Progress(0.0f);
    _isFeverOn = false;
    if (_circularProgressBarController) _circularProgressBarController->ChangeColor(glm::vec4(1.0f));
    StopAllRoutines();
}

void FeverManager::OnFeverEnd() {
    ResetProgress();
    if (_feverViewManager) _feverViewManager->ExitFeverMode();
    FeverModeEndEvent.Invoke();
}

}  // namespace game
