/*
 * Forks a child that becomes Xvfb and reads the display number from a pipe, since the server picks
 * it itself. The constructor then sets DISPLAY and two driver variables for the whole process, so
 * it has to run before a window is opened. The destructor ends the server.
 */
#pragma once
// A private X display for window tests: Xvfb on a free display number with Mesa's software renderer,
// stopped when the object goes. `error` says why there is none.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class XvfbDisplay {
public:
    XvfbDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's write end closed, read sees end of file if the child exits without
        // writing, and the number stays empty.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start (is the xvfb package installed?)";
            Stop();
            return;
        }
        display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~XvfbDisplay() { Stop(); }
    bool ok() const { return !display.empty(); }

    std::string display;
    std::string error;

private:
    void Stop() {
        // waitpid keeps the ended server from staying a zombie; -1 makes a second call do nothing.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
};
