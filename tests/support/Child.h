#pragma once
// Forked writers that a test kills: the child reports each step it finished as an int on a pipe; the parent
// kills it with SIGKILL at some moment and then collects the reports still in the pipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace test_support {

struct ReportingChild {
    pid_t pid = -1;    // -1 when the pipe or the fork failed
    int reports = -1;  // the read end of the child's report pipe
};

// Forks a child that runs `body(reportFd)`, which writes its reports on the pipe; the child ends when the
// body returns, so it never goes back into the test.
template <class Body>
ReportingChild ForkReporting(Body&& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// Kills `child` with SIGKILL and waits for it; fails when anything but the signal ended it.
inline ::testing::AssertionResult KillAndReap(pid_t child) {
    if (kill(child, SIGKILL) != 0) return ::testing::AssertionFailure() << "kill failed: errno " << errno;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid failed: errno " << errno;
    if (!WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "the writer stopped on its own: status " << status;
    return ::testing::AssertionSuccess();
}

// Waits for `child`; fails unless it exited with status 0.
inline ::testing::AssertionResult ExitsCleanly(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid failed: errno " << errno;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the child failed: status " << status;
    return ::testing::AssertionSuccess();
}

// Reads the reports left on `fd` up to its end and closes it: the last one, or `last` when there are none.
inline int LastReport(int fd, int last) {
    for (int n = 0; read(fd, &n, sizeof n) == sizeof n;) last = n;
    close(fd);
    return last;
}

}  // namespace test_support
