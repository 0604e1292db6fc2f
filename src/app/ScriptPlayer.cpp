// SPDX-License-Identifier: MIT
// Input script playback.
#include "app/ScriptPlayer.h"

#include "app/KeyNavigation.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace app {

int ScriptPlayer::Apply(engine::Scene& scene, engine::UiSystem* ui, KeyNavigation* keys, double unscaledSeconds) {
    int missed = 0;
    while (_next < _commands.size() && _commands[_next].seconds <= unscaledSeconds + 1e-9) {
        const ScriptCommand& c = _commands[_next++];
        switch (c.action) {
            case ScriptAction::Press:
                if (keys) keys->PointerUsed(engine::InputDevice::Touch);
                scene.GetInput().Press();
                break;
            case ScriptAction::Release:
                scene.GetInput().Release();
                break;
            case ScriptAction::Tap:
                if (keys) keys->PointerUsed(engine::InputDevice::Touch);
                if (!ui || !ui->Tap(c.target)) {
                    ++missed;
                    engine::Log::Warn("input script: no active control named '" + c.target + "' to tap");
                }
                break;
            case ScriptAction::Pause:
                // Leaving the window: the game pauses as in a window.
                if (keys) keys->WindowLeft();
                else scene.SetApplicationPaused(true);
                break;
            case ScriptAction::Resume:
                // Coming back: the pause screen waits for the player.
                if (!keys) scene.SetApplicationPaused(false);
                break;
            case ScriptAction::Quit:
                scene.Quit();
                break;
            case ScriptAction::Key:
            case ScriptAction::KeyDown:
            case ScriptAction::KeyUp:
                if (!keys) break;
                if (c.action != ScriptAction::KeyUp) keys->KeyDown(c.key);
                if (c.action != ScriptAction::KeyDown) keys->KeyUp(c.key);
                break;
        }
    }
    return missed;
}

}  // namespace app
