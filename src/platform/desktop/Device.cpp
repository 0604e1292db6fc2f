// SPDX-License-Identifier: MIT
// The desktop: files are written straight to disk, and a computer has no vibration.
#include "platform/Device.h"

namespace platform {

void KeepUserFiles() {}

bool VibrateDevice(int) { return false; }

bool RunsInPage() { return false; }

bool GameCanQuit() { return true; }

bool SystemPrefersReducedMotion() { return false; }

std::string PrivacyPolicyAddress(const std::string& sceneLink) { return sceneLink; }

bool IsOwnSiteLink(std::string_view) { return false; }

bool FullscreenAvailable() { return true; }

glm::vec4 SafeAreaInsets() { return glm::vec4(0.0f); }

}  // namespace platform
