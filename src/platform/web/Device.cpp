// SPDX-License-Identifier: MIT
// The browser: the saves folder goes to IndexedDB (see pre.js), vibration to the page.
#include "platform/Device.h"

#include <emscripten.h>

namespace platform {

void KeepUserFiles() {
    EM_ASM({
        if (Module['brickrollPersist']) Module['brickrollPersist']();
    });
}

bool VibrateDevice(int milliseconds) {
    // Browsers without the vibration call (desktops, some phones) simply have none.
    return EM_ASM_INT({
               return (typeof navigator !== 'undefined' && navigator.vibrate) ? (navigator.vibrate($0) ? 1 : 0) : 0;
           },
                      milliseconds > 0 ? milliseconds : 0) != 0;
}

}  // namespace platform
