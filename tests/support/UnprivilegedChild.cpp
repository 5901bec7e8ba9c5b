/*
 * Runs a test body in a forked child that has given up root, and turns the way the child ended
 * into a GoogleTest result for the parent. Parent and child share no memory after the fork, so the
 * exit status carries the verdict and stderr carries the details. Folders the body needs must be
 * opened with LetTheChildReach beforehand, while the process still has the right to change them.
 */
#include "tests/support/UnprivilegedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace eng::test {
namespace {

// Exit codes by which RunChild tells the parent what went wrong; they must differ from each other
// and from 0, which means success.
constexpr int kDropFailed = 90;
constexpr int kBodyFailed = 91;
constexpr int kBodyThrew = 92;

[[noreturn]] void RunChild(const std::function<void()>& body) {
    if (geteuid() == 0) {
        const gid_t group = kUnprivilegedId;
        // The order matters: once setuid has succeeded the process may no longer change its
        // groups. setgroups comes along because root's supplementary groups would otherwise still
        // grant access.
        if (setgroups(1, &group) != 0 || setgid(kUnprivilegedId) != 0 ||
            setuid(kUnprivilegedId) != 0) {
            std::fprintf(stderr, "could not drop to the unprivileged user: %s\n",
                         std::strerror(errno));
            _exit(kDropFailed);
        }
    }
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the child threw: %s\n", error.what());
        _exit(kBodyThrew);
    }
    // _exit skips the stdio flush, so failure messages still buffered would be lost without these
    // calls.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(::testing::Test::HasFailure() ? kBodyFailed : 0);
}

}  // namespace

::testing::AssertionResult RunWhereFilePermissionsHold(const std::function<void()>& body) {
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        return ::testing::AssertionFailure() << "fork failed: " << std::strerror(errno);
    }
    if (child == 0) {
        RunChild(body);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return ::testing::AssertionFailure() << "waitpid failed: " << std::strerror(errno);
        }
    }
    // WEXITSTATUS means something only for a child that exited by itself, so death by a signal is
    // sorted out first.
    if (WIFSIGNALED(status)) {
        return ::testing::AssertionFailure() << "the child died of signal " << WTERMSIG(status);
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return ::testing::AssertionSuccess();
        case kDropFailed:
            return ::testing::AssertionFailure() << "the child could not drop its privileges";
        case kBodyFailed:
            return ::testing::AssertionFailure() << "expectations failed in the child (above)";
        case kBodyThrew:
            return ::testing::AssertionFailure() << "the child threw (above)";
        default:
            return ::testing::AssertionFailure()
                   << "the child exited with status " << WEXITSTATUS(status);
    }
}

void LetTheChildReach(const std::filesystem::path& folder) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // Search permission is needed on each folder along the path. For b in <temp>/a/b, both b and a
    // get it, while the temporary folder itself is left alone.
    for (std::filesystem::path at = folder; !at.empty() && at != temp && at != at.root_path();
         at = at.parent_path()) {
        std::filesystem::permissions(at,
                                     std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
}

}  // namespace eng::test
