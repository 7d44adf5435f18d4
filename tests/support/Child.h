#pragma once
// Forked writers that a test kills: the child reports each step it finished as an int on a pipe; the parent
// kills it with SIGKILL at some moment and then collects the reports still in the pipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace test_support {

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

// Reads the reports left on `fd` up to its end and closes it: the last one, or `last` when there are none.
inline int LastReport(int fd, int last) {
    for (int n = 0; read(fd, &n, sizeof n) == sizeof n;) last = n;
    close(fd);
    return last;
}

}  // namespace test_support
