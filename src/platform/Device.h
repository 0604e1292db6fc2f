// SPDX-License-Identifier: MIT
// The few things the desktop and the browser do differently outside the window.
#pragma once

namespace platform {

// Makes the latest files of the user data folder last. The desktop's files are on disk
// already; a browser keeps the folder in memory and copies it to its own storage here.
void KeepUserFiles();

// A short vibration of the device itself (a phone's, through the browser); false where
// the device cannot vibrate.
bool VibrateDevice(int milliseconds);

}  // namespace platform
