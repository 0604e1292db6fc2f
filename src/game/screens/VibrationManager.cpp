// SPDX-License-Identifier: MIT
// Haptic feedback with its persistent on/off switch.
#include "game/screens/VibrationManager.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/common/IHaptics.h"

namespace game {

void VibrationManager::Start() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    _isOn = (prefs ? prefs->GetInt(IsVibrationOnKey, 1) : 1) == 1;
}

void VibrationManager::VibrateLight() { Vibrate(30); }
void VibrationManager::VibrateMedium() { Vibrate(100); }
void VibrationManager::VibrateHeavy() { Vibrate(150); }
void VibrationManager::VibrateOnPerfect() { Vibrate(150); }

void VibrationManager::OnToggleChanged(bool isToggleOn) {
    _isOn = isToggleOn;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(IsVibrationOnKey, isToggleOn ? 1 : 0);
    VibrateLight();
}

void VibrationManager::Vibrate(std::int64_t milliseconds) {
    if (_isOn && _haptics) _haptics->Vibrate(milliseconds);
}

}  // namespace game
