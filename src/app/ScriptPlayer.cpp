// SPDX-License-Identifier: MIT
// Input script playback.
#include "app/ScriptPlayer.h"

#include <cstdio>

#include "app/KeyNavigation.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShownText.h"
#include "engine/ui/UiSystem.h"

namespace app {

// Works through the script from where the last call stopped, so several commands can run in one
// call, in stored order. The return value counts this call's missed taps, while _missedCount keeps
// the total for the whole run.
int ScriptPlayer::Apply(engine::Scene& scene, engine::UiSystem* ui, KeyNavigation* keys, double unscaledSeconds) {
    int missed = 0;
    // The small tolerance absorbs rounding in summed frame times: a command at 1.0 still runs when
    // the clock reads 0.9999999999999999. A command not yet due holds back those after it.
    while (_next < _commands.size() && _commands[_next].seconds <= unscaledSeconds + 1e-9) {
        const ScriptCommand& c = _commands[_next++];
        switch (c.action) {
            case ScriptAction::Press:
            case ScriptAction::Release: {
                engine::Input& input = scene.GetInput();
                if (c.hasPoint) {
                    // Recorded on 1000x2000 and played at 500x1000, the point (200, 400) lands at
                    // (100, 200). With no recorded size the point is used as it stands, which also
                    // avoids dividing by zero.
                    const glm::vec2 scale = _recordedScreen.x > 0.0f ? input.ScreenSize() / _recordedScreen : glm::vec2(1.0f);
                    input.MoveTo(c.point * scale);
                }
                if (c.action == ScriptAction::Press) {
                    if (keys) keys->PointerUsed(engine::InputDevice::Touch);
                    input.Press();
                } else {
                    input.Release();
                }
                break;
            }
            case ScriptAction::Screen:
                if (_windowed) _recordedScreen = c.point;
                else scene.GetInput().SetScreenSize(c.point);
                break;
            // Has no effect during playback; it is only stepped over.
            case ScriptAction::Seed:
                break;
            case ScriptAction::Tap: {
                if (keys) keys->PointerUsed(engine::InputDevice::Touch);
                std::string whyNot = "the scene has no controls";
                if (!ui || !ui->TapAsFinger(c.target, whyNot)) {
                    // Raised before the limit is checked, so the eleventh miss still counts in
                    // both totals but adds no line.
                    ++missed;
                    // A long script can miss hundreds of thousands of taps: the first few
                    // are told, the rest counted.
                    if (++_missedCount > MissedTapsTold) break;
                    char when[32];
                    std::snprintf(when, sizeof when, "%.3f", c.seconds);
                    _missed.push_back(engine::ShownPath(_file) + ":" + std::to_string(c.line) + ": tap " +
                                      engine::ShownText(c.target) + " at " + when + " s pressed nothing: " + whyNot);
                    engine::Log::Warn("input script: " + _missed.back());
                }
                break;
            }
            case ScriptAction::Pause:
                // Leaving the window: the game pauses as in a window.
                scene.SetApplicationInBackground(true);
                if (keys) keys->WindowLeft();
                else scene.SetApplicationPaused(true);
                break;
            case ScriptAction::Resume:
                // Coming back: the pause screen waits for the player.
                scene.SetApplicationInBackground(false);
                // Mirrors Pause: without key navigation the pause was set directly on the scene,
                // so it is lifted here.
                if (!keys) scene.SetApplicationPaused(false);
                break;
            case ScriptAction::Quit:
                scene.Quit();
                break;
            case ScriptAction::Key:
            case ScriptAction::KeyDown:
            case ScriptAction::KeyUp:
                if (!keys) break;
                // Key passes both tests, giving a press and release in one call; KeyDown leaves
                // the key held until a later KeyUp.
                if (c.action != ScriptAction::KeyUp) keys->KeyDown(c.key);
                if (c.action != ScriptAction::KeyDown) keys->KeyUp(c.key);
                break;
        }
    }
    return missed;
}

}  // namespace app
