// SPDX-License-Identifier: MIT
// The warning sign beside the fever gauge that blinks as fever mode runs out.
#include "game/fever/WarningIconController.h"

#include "engine/ui/Text.h"

namespace game {

void WarningIconController::Start() { _warningIcon->SetEnabled(false); }

void WarningIconController::SetActve(float waitTime) { StartRoutine(Blink(waitTime)); }

void WarningIconController::Stop() {
    StopAllRoutines();
    _warningIcon->SetEnabled(false);
}

engine::Routine WarningIconController::Blink(float waitTime) {
    const float half = waitTime / 6.0f;
    if (_steady) {
        _warningIcon->SetEnabled(true);
        co_await engine::WaitForSeconds{waitTime - half};
        _warningIcon->SetEnabled(false);
        co_return;
    }
    for (int i = 0; i < 3; ++i) {
        _warningIcon->SetEnabled(true);
        co_await engine::WaitForSeconds{half};
        _warningIcon->SetEnabled(false);
        co_await engine::WaitForSeconds{half};
    }
}

}  // namespace game
