// SPDX-License-Identifier: MIT
// The browser's frame loop: one frame per animation frame of the page, never a sleep. The
// page hears that the loop runs (a main that returns without one has refused to start) and
// that it has ended, to say so on the page.
#include "platform/sdl/FrameLoop.h"

#include <functional>

#include <emscripten.h>

#include "platform/sdl/SdlApp.h"

namespace platform {

namespace {

void Tick(void* arg) {
    auto& app = *static_cast<SdlApp*>(arg);
    // The browser paces the frames itself (and stops them while the tab is hidden).
    if (app.Frame().more) return;
    emscripten_cancel_main_loop();
    // The callback may end the run's owner, this app with it: nothing touches the app after.
    const std::function<void()> finished = app.EndRun();
    if (finished) finished();
    EM_ASM({
        if (Module['onGameEnded']) Module['onGameEnded']();
    });
}

}  // namespace

void FrameLoop::Start(SdlApp& app) {
    EM_ASM({ Module['brickrollLooping'] = true; });
    emscripten_set_main_loop_arg(Tick, &app, 0, 0);
}

}  // namespace platform
