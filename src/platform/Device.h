// SPDX-License-Identifier: MIT
// The few things the desktop and the browser do differently outside the window.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace platform {

// Makes the latest files of the user data folder last. The desktop's files are on disk
// already; a browser keeps the folder in memory and copies it to its own storage here.
void KeepUserFiles();

// A short vibration of the device itself (a phone's, through the browser); false where
// the device cannot vibrate.
bool VibrateDevice(int milliseconds);

// Whether the game runs in a web page (a browser's tab), not as a program of its own.
bool RunsInPage();

// Whether the game may close itself: a desktop window can; a page cannot close its tab.
bool GameCanQuit();

// Whether the player's system asks for less motion (a browser's prefers-reduced-motion).
bool SystemPrefersReducedMotion();

// The privacy policy's address here: the scene's on the desktop; in a browser, the policy
// page that ships beside the game.
std::string PrivacyPolicyAddress(const std::string& sceneLink);

// Whether a link leads to a page of the game's own site (only a browser's page has one).
bool IsOwnSiteLink(std::string_view url);

// Whether the game can be put in full screen here at all (a phone's browser may have no
// full screen for a page).
bool FullscreenAvailable();

// What the system covers along the screen's edges, in points: left, top, right, bottom
// (a phone's notch and home bar, as the browser's page measures them; 0 on a desktop).
glm::vec4 SafeAreaInsets();

}  // namespace platform
