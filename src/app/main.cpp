// SPDX-License-Identifier: MIT
// Brickroll's entry point.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "app/GameApp.h"
#include "app/Options.h"

namespace {

// A standard stream the game was started without is given the null device before any file
// is opened: otherwise the first file opened (the log) would take its number, and what is
// meant for the terminal (the help, the statistics, the messages) would land in it.
void OpenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's leak check at exit: what the system's libraries keep for the
// whole process (the D-Bus connection SDL asks for, the graphics driver's tables) is
// theirs, not the game's. The graphics libraries are kept loaded for that: SDL unloads
// them when its video system stops, and the leak check would find their lasting
// allocations with no module to name.
void KeepGraphicsLibrariesLoaded() {
    for (const char* name : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                             "libXss.so.1", "libXfixes.so.3", "libXrender.so.1", "libGL.so.1", "libGLX.so.0",
                             "libGLX_mesa.so.0", "libdbus-1.so.3", "libEGL.so.1", "libxkbcommon.so.0"})
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"})
        dlopen((std::string(dir) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libX11.so\n";
}
// What was left out is not news on every run.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    // A file grown past the size the system allows fails its write, which the game reports,
    // instead of ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    app::Options options;
    if (const auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
#if defined(__SANITIZE_ADDRESS__)
    if (!options.headless) KeepGraphicsLibrariesLoaded();
#endif
    return app::RunGame(options);
}
