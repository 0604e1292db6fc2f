// SPDX-License-Identifier: MIT
// Haptic feedback with its persistent on/off switch.
#include "game/screens/VibrationManager.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/common/IHaptics.h"

namespace game {

// Lets a vibration through only while the toggle is on. The toggle holds the live state; the
// preference is its stored copy, read once in Start and written on each change. Without
// preferences the switch starts on and a change is not stored. The fixed strengths all pass
// through Vibrate, which does nothing when no haptics are set.
void VibrationManager::Start() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    // Only a stored 1 counts as on; any other number switches haptics off.
    _vibrationToggleButton->SetIsOn((prefs ? prefs->GetInt(IsVibrationOnKey, 1) : 1) == 1);
    // Only now, so that loading the setting neither writes it back nor vibrates.
    _toggleConnection = _vibrationToggleButton->ValueChangedEvent.Subscribe([this](bool on) { OnToggleChanged(on); });
}

void VibrationManager::OnDestroy() {
    // Still 0 if Start never subscribed.
    if (_toggleConnection != 0) _vibrationToggleButton->ValueChangedEvent.Unsubscribe(_toggleConnection);
}

void VibrationManager::VibrateLight() { Vibrate(30); }
void VibrationManager::VibrateMedium() { Vibrate(100); }
void VibrationManager::VibrateHeavy() { Vibrate(150); }
void VibrationManager::VibrateOnPerfect() { Vibrate(150); }

bool VibrationManager::IsVibrationOn() const { return _vibrationToggleButton->IsOn(); }

void VibrationManager::OnToggleChanged(bool isToggleOn) {
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(IsVibrationOnKey, isToggleOn ? 1 : 0);
    VibrateLight();
}

void VibrationManager::Vibrate(std::int64_t milliseconds) {
    if (IsVibrationOn() && _haptics) _haptics->Vibrate(milliseconds);
}

}  // namespace game
