// SPDX-License-Identifier: MIT
// Brickroll's entry point.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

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

}  // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    // A file grown past the size the system allows fails its write, which the game reports,
    // instead of ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    app::Options options;
    if (const auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    return app::RunGame(options);
}
