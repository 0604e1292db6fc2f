// SPDX-License-Identifier: MIT
// The settings panel: switches kept in the preferences.
#include "app/screens/SettingsPanel.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace app {

// Keeps the panel's switches and the stored preferences in step. A flip by the player runs a
// handler that stores the value and, for reduced motion and full screen, then raises an event;
// opening the panel goes the other way and sets the switches from the stored values. The
// _refreshing flag separates the two directions. The panel's own five switches must be set before
// this runs, while the start screen's switch may be null.
void SettingsPanel::Start() {
    _vibrationToggle->ValueChangedEvent.Subscribe([this](bool on) {
        // The start screen's switch stores the choice and confirms it.
        if (!_refreshing && _startScreenVibrationToggle) _startScreenVibrationToggle->SetIsOn(on);
    });
    _soundToggle->ValueChangedEvent.Subscribe([this](bool on) { Store(kSoundSetting, on); });
    _musicToggle->ValueChangedEvent.Subscribe([this](bool on) { Store(kMusicSetting, on); });
    _reducedMotionToggle->ValueChangedEvent.Subscribe([this](bool on) {
        // Store has the same check, but without this one each opening of the panel could announce
        // a change nobody made.
        if (_refreshing) return;
        Store(kReducedMotionSetting, on);
        ReducedMotionChangedEvent.Invoke(on);
    });
    _fullscreenToggle->ValueChangedEvent.Subscribe([this](bool on) {
        if (_refreshing) return;
        Store(kFullscreenSetting, on);
        // Raised after storing, so a listener that asks IsOn reads the new state when the scene
        // has preferences.
        FullscreenChangedEvent.Invoke(on);
    });
}

// Exactly 1 counts as on; any other stored number reads as off.
bool SettingsPanel::IsOn(const SettingSwitch& setting) const {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    return (prefs ? prefs->GetInt(setting.key, setting.defaultValue) : setting.defaultValue) == 1;
}

void SettingsPanel::Store(const SettingSwitch& setting, bool on) {
    if (_refreshing) return;
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(setting.key, on ? 1 : 0);
}

void SettingsPanel::Refresh() {
    // Through the notifying setter, so that the switches' pictures follow; the handlers
    // store nothing meanwhile.
    _refreshing = true;
    // Haptics come from the start screen's switch, not from the preferences; without it this
    // switch stays as it is.
    if (_startScreenVibrationToggle) _vibrationToggle->SetIsOn(_startScreenVibrationToggle->IsOn());
    _soundToggle->SetIsOn(IsOn(kSoundSetting));
    _musicToggle->SetIsOn(IsOn(kMusicSetting));
    _reducedMotionToggle->SetIsOn(IsOn(kReducedMotionSetting));
    _fullscreenToggle->SetIsOn(IsOn(kFullscreenSetting));
    // An early return added above would leave the flag set, and later flips would be ignored.
    _refreshing = false;
}

void SettingsPanel::Open() {
    Refresh();
    _root->SetActive(true);
}

void SettingsPanel::Close() { _root->SetActive(false); }

// Also false while a parent of the panel is hidden.
bool SettingsPanel::IsOpen() const { return _root->ActiveInHierarchy(); }

}  // namespace app
