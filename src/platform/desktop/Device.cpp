// SPDX-License-Identifier: MIT
// The desktop: files are written straight to disk, and a computer has no vibration.
#include "platform/Device.h"

namespace platform {

void KeepUserFiles() {}

bool VibrateDevice(int) { return false; }

}  // namespace platform
