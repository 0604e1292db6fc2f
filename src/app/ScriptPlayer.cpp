// SPDX-License-Identifier: MIT
// Input script playback.
#include "app/ScriptPlayer.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace app {

int ScriptPlayer::Apply(engine::Scene& scene, engine::UiSystem* ui, double unscaledSeconds) {
    int missed = 0;
    while (_next < _commands.size() && _commands[_next].seconds <= unscaledSeconds + 1e-9) {
        const ScriptCommand& c = _commands[_next++];
        switch (c.action) {
            case ScriptAction::Press:
                scene.GetInput().Press();
                break;
            case ScriptAction::Release:
                scene.GetInput().Release();
                break;
            case ScriptAction::Tap:
                if (!ui || !ui->Tap(c.target)) {
                    ++missed;
                    engine::Log::Warn("input script: no active control named '" + c.target + "' to tap");
                }
                break;
            case ScriptAction::Pause:
                scene.SetApplicationPaused(true);
                break;
            case ScriptAction::Resume:
                scene.SetApplicationPaused(false);
                break;
            case ScriptAction::Quit:
                scene.Quit();
                break;
        }
    }
    return missed;
}

}  // namespace app
