// SPDX-License-Identifier: MIT
// The settings panel: haptics, sound, music, reduced motion and full screen, each kept in
// the preferences.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace app {

// One switch of the panel, its preferences key and its value on a fresh install.
struct SettingSwitch {
    std::string_view key;
    int defaultValue;
};

// The switches' keys (each stored as 1 = on, 0 = off).
inline constexpr SettingSwitch kSoundSetting{"IsSoundOn", 1};
inline constexpr SettingSwitch kMusicSetting{"IsMusicOn", 1};
inline constexpr SettingSwitch kReducedMotionSetting{"IsReducedMotionOn", 0};
// Full screen starts off: the game opens as a portrait window on a desktop.
inline constexpr SettingSwitch kFullscreenSetting{"IsFullscreenOn", 0};

// Shows the panel over whatever screen opened it and keeps its switches and the stored
// values together: every flip is stored at once and announced, so what it changes
// (sound, the camera, the window) changes at once.
// The haptics switch mirrors the start screen's own, which keeps "IsVibrationOn".
class SettingsPanel : public engine::Component {
public:
    // The panel's root and switches (set by the scene).
    engine::SceneObject* _root = nullptr;
    engine::Toggle* _vibrationToggle = nullptr;
    engine::Toggle* _soundToggle = nullptr;
    engine::Toggle* _musicToggle = nullptr;
    engine::Toggle* _reducedMotionToggle = nullptr;
    engine::Toggle* _fullscreenToggle = nullptr;
    // The start screen's haptics switch, the one the haptics follow (set by the scene).
    engine::Toggle* _startScreenVibrationToggle = nullptr;

    // Raised with the new state when the player flips a switch (after it is stored).
    engine::Event<bool> ReducedMotionChangedEvent;
    engine::Event<bool> FullscreenChangedEvent;

    // Follows the switches.
    void Start() override;

    // Shows the panel with the stored values.
    void Open();
    void Close();
    bool IsOpen() const;

    // A stored switch (its default when never set, or when the store has none).
    bool IsOn(const SettingSwitch& setting) const;

    // Shows the stored settings on the switches, storing nothing.
    void Refresh();

private:
    void Store(const SettingSwitch& setting, bool on);

    bool _refreshing = false;
};

}  // namespace app
