// SPDX-License-Identifier: MIT
// The pause screen, the settings panel and the keyboard focus frame.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {
class AnimatingButton;
}

namespace app {

class PauseMenu;
class SettingsPanel;

// What BuildPauseScreen made.
struct PauseScreen {
    // "PauseScreen", hidden until the pause menu opens it.
    engine::SceneObject* root = nullptr;
    // "ResumeButton", "RestartButton", "SettingsButton" (of the pause screen), "QuitButton".
    game::AnimatingButton* resumeButton = nullptr;
    game::AnimatingButton* restartButton = nullptr;
    game::AnimatingButton* settingsButton = nullptr;
    game::AnimatingButton* quitButton = nullptr;
};

// Builds the pause screen on a dimmed backdrop, hidden, and binds its buttons to the menu
// (the settings button opens the panel).
PauseScreen BuildPauseScreen(engine::Scene& scene, engine::SceneObject& canvas, PauseMenu& menu,
                             SettingsPanel& settingsPanel, const ScreenSettings& settings = {});

// What BuildSettingsScreen made.
struct SettingsScreen {
    // "SettingsPanel", hidden until a settings button opens it.
    engine::SceneObject* root = nullptr;
    // "SettingsVibrationToggle", "SoundToggle", "MusicToggle", "ReducedMotionToggle",
    // "FullscreenToggle" and "SettingsCloseButton".
    engine::Toggle* vibrationToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* reducedMotionToggle = nullptr;
    engine::Toggle* fullscreenToggle = nullptr;
    game::AnimatingButton* closeButton = nullptr;
};

// Builds the settings panel, hidden, and gives its widgets to the panel component.
// Note: build it after the screens it opens over (the start screen, the pause screen).
SettingsScreen BuildSettingsScreen(engine::Scene& scene, engine::SceneObject& canvas, SettingsPanel& panel,
                                   const ScreenSettings& settings = {});

// A canvas of its own above every screen with the frame that marks the focused control
// ("FocusFrame"); the frame shows only while keys or a gamepad are in use.
engine::SceneObject& BuildFocusFrame(engine::Scene& scene, const ScreenSettings& settings = {});

}  // namespace app
