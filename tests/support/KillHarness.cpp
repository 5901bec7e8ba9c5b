#include "tests/support/KillHarness.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace eng::test {

namespace {

// How long the parent waits for the child's next report before it calls the child stuck. A
// child that starts the whole game under the sanitizers on a loaded machine takes tens of
// seconds to its first report; only a child that hangs takes this long.
constexpr int kReportTimeoutMs = 240000;

}  // namespace

unsigned KillRoundsSeed() {
    if (const char* chosen = std::getenv("MJ_KILL_SEED"); chosen != nullptr && *chosen != '\0') {
        return static_cast<unsigned>(std::stoul(chosen));
    }
    return 20261227u;
}

bool ReadReport(int fd, int timeoutMs, int& generation) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) {
        return false;
    }
    int value = 0;
    if (read(fd, &value, sizeof value) != sizeof value) {
        return false;
    }
    generation = value;
    return true;
}

::testing::AssertionResult KillWriterAfterReports(const std::function<void(int)>& writer,
                                                  int reportsToWait,
                                                  std::chrono::microseconds delay,
                                                  int& lastReported) {
    int fds[2];
    if (pipe(fds) != 0) {
        return ::testing::AssertionFailure() << "pipe failed";
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return ::testing::AssertionFailure() << "fork failed";
    }
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(6);  // a writer never returns
    }
    close(fds[1]);

    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    for (int i = 0; i < reportsToWait && result; ++i) {
        if (!ReadReport(fds[0], kReportTimeoutMs, lastReported)) {
            result = ::testing::AssertionFailure() << "child stopped reporting";
        }
    }
    if (result) {
        std::this_thread::sleep_for(delay);
    }
    const bool killed = kill(child, SIGKILL) == 0;
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    if (result && !(killed && reaped)) {
        result = ::testing::AssertionFailure() << "the child could not be killed";
    }
    if (result && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        result = ::testing::AssertionFailure() << "child ended by itself with status " << status;
    }
    int report = 0;
    while (result && ReadReport(fds[0], 0, report)) {
        lastReported = report;
    }
    close(fds[0]);
    return result;
}

}  // namespace eng::test
