// SPDX-License-Identifier: MIT
// The browser: the saves folder goes to IndexedDB (see pre.js), vibration, links and full
// screen to the page, as the browser's rules allow them.
#include "platform/Device.h"

#include <emscripten.h>

namespace platform {

void KeepUserFiles() {
    EM_ASM({
        if (Module['brickrollPersist']) Module['brickrollPersist']();
    });
}

bool VibrateDevice(int milliseconds) {
    // Browsers without the vibration call (desktops, some phones) simply have none; those
    // that have it refuse it until the player has touched the page once (the bot's attract
    // mode would be refused at every row), so it is not asked for before.
    return EM_ASM_INT({
               if (typeof navigator === 'undefined' || !navigator.vibrate) return 0;
               if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
               return navigator.vibrate($0) ? 1 : 0;
           },
                      milliseconds > 0 ? milliseconds : 0) != 0;
}

// The same program also runs under node, for the command line.
bool RunsInPage() { return EM_ASM_INT({ return typeof document !== 'undefined' ? 1 : 0; }) != 0; }

bool GameCanQuit() { return !RunsInPage(); }

bool SystemPrefersReducedMotion() {
    return EM_ASM_INT({
               return (typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1
                                                                                                                    : 0;
           }) != 0;
}

// The page beside index.html, wherever the game is served from.
std::string PrivacyPolicyAddress(const std::string&) { return "privacy.html"; }

bool IsOwnSiteLink(std::string_view url) {
    const std::string link(url);
    return EM_ASM_INT(
               {
                   try {
                       if (typeof document === 'undefined') return 0;
                       var u = new URL(UTF8ToString($0), document.baseURI);
                       return u.origin === location.origin && (u.protocol === 'https:' || u.protocol === 'http:') ? 1 : 0;
                   } catch (e) {
                       return 0;
                   }
               },
               link.c_str()) != 0;
}

bool FullscreenAvailable() {
    return EM_ASM_INT({
               if (typeof document === 'undefined') return 0;
               var root = document.documentElement;
               return (document.fullscreenEnabled && root.requestFullscreen) ||
                              (document.webkitFullscreenEnabled && root.webkitRequestFullscreen)
                          ? 1
                          : 0;
           }) != 0;
}

glm::vec4 SafeAreaInsets() {
    // The page measures them as the browser gives them (left, top, right, bottom, in CSS
    // pixels) and keeps them in Module.brickrollSafeArea.
    glm::vec4 insets(0.0f);
    for (int i = 0; i < 4; ++i)
        insets[i] = static_cast<float>(EM_ASM_DOUBLE(
            {
                var a = Module['brickrollSafeArea'];
                var v = a ? Number(a[$0]) : 0;
                return isFinite(v) && v > 0 ? v : 0;
            },
            i));
    return insets;
}

}  // namespace platform
