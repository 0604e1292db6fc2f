// SPDX-License-Identifier: MIT
// The desktop's frame loop: frames one after another, sleeping as the pacer asks.
#include "platform/sdl/FrameLoop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "platform/sdl/SdlApp.h"

namespace platform {

void FrameLoop::Start(SdlApp& app) {
    for (;;) {
        const SdlApp::FrameResult result = app.Frame();
        if (!result.more) break;
        if (result.sleep < 0.0)
            SDL_WaitEventTimeout(nullptr, 100);  // hidden: wait for the window to come back without spinning
        else if (result.sleep > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(result.sleep));
    }
    if (const auto finished = app.EndRun()) finished();
}

}  // namespace platform
