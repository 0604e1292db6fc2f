// SPDX-License-Identifier: MIT
// Who calls the window's frames: a loop of our own on the desktop, the page in a browser.
#pragma once

namespace platform {

class SdlApp;

// Drives SdlApp::Frame until it says that was the last frame, then ends the run and
// calls its finished callback.
// Note: on the desktop Start returns after the last frame, sleeping between frames as the
// pacer asks; in a browser it returns at once and the page's animation frames call each
// frame (a page may never block or sleep).
class FrameLoop {
public:
    static void Start(SdlApp& app);
};

}  // namespace platform
