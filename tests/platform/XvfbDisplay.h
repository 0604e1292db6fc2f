// SPDX-License-Identifier: MIT
// A private virtual X server for window tests: started on a free display, killed after.
#pragma once

#include <string>

#include <sys/types.h>

namespace testing_platform {

// Starts Xvfb with -displayfd (the server picks a free display number itself) and points
// DISPLAY at it; Stop (or destruction) kills it and puts DISPLAY back.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Whether an Xvfb program is on the PATH.
    static bool Installed();
    // Starts the server; false with the reason in `why`.
    bool Start(std::string& why);
    void Stop();
    // ":N" while running.
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
    std::string _previousDisplay;
    bool _hadDisplay = false;
};

}  // namespace testing_platform
