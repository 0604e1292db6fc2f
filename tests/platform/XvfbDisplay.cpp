// SPDX-License-Identifier: MIT
// A private virtual X server for window tests: started on a free display, killed after.
#include "platform/XvfbDisplay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_platform {

bool XvfbDisplay::Installed() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

bool XvfbDisplay::Start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    _pid = fork();
    if (_pid < 0) {
        why = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (_pid == 0) {
        close(fds[0]);
        // Quiet the server's start-up chatter; the test reports what matters.
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1600x24", "-nolisten", "tcp",
               // Without -noreset the server restarts whenever its last client leaves, and
               // the next test's window may knock during the restart.
               "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display within 15 s";
        Stop();
        return false;
    }
    _display = ":" + number;
    const char* previous = std::getenv("DISPLAY");
    _hadDisplay = previous != nullptr;
    _previousDisplay = previous ? previous : "";
    setenv("DISPLAY", _display.c_str(), 1);
    return true;
}

void XvfbDisplay::Stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        // Give it a moment to leave; a server that hangs is killed outright.
        for (int i = 0; i < 50 && waitpid(_pid, &status, WNOHANG) == 0; ++i) usleep(100000);
        if (waitpid(_pid, &status, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
    }
    _pid = -1;
    if (!_display.empty()) {
        if (_hadDisplay)
            setenv("DISPLAY", _previousDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    _display.clear();
}

}  // namespace testing_platform
