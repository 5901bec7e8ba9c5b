/*
 * Runs the game binary as a child process so a test can check how it ends and what it logged. The
 * constructor forks and returns at once, Wait blocks until the child ends, and the destructor
 * kills and reaps a child nobody waited for.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace app::test {

// The game, started headless over a data folder, its output going to files.
class GameProcess {
  public:
    GameProcess(const std::filesystem::path& dataDir, int frames,
                const std::filesystem::path& outputFolder,
                const std::vector<std::string>& extraArgs = {})
        : stderrFile_(outputFolder / "stderr.txt") {
        // All strings are built before the fork, so the child makes only system calls and needs no
        // heap lock another thread might have held.
        const std::string framesText = std::to_string(frames);
        const std::string dataDirText = dataDir.string();
        const std::string stderrPath = stderrFile_.string();
        const std::string stdoutPath = (outputFolder / "stdout.txt").string();
        std::vector<std::string> args = {MJ_GAME_BINARY, "--headless", "--frames",
                                         framesText,     "--data-dir", dataDirText};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // These pointers lead into the strings of args, which must stay unchanged until execv.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // O_CREAT makes no folders, so a missing output folder ends the child with 120.
            const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || out < 0 || dup2(err, STDERR_FILENO) < 0 ||
                dup2(out, STDOUT_FILENO) < 0) {
                _exit(120);
            }
            execv(MJ_GAME_BINARY, argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and stdio buffers
            // inherited from the test.
            _exit(121);
        }
    }
    ~GameProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    // The exit status, or -1 when it did not exit by itself.
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Keeps the destructor from signalling a reaped pid, which the system may reuse.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const { return eng::test::ReadBytes(stderrFile_); }

  private:
    pid_t pid_ = -1;
    std::filesystem::path stderrFile_;
};

}  // namespace app::test
