#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/DataFolderLock.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The game, started headless over a data folder, its output going to files.
class GameProcess {
  public:
    GameProcess(const fs::path& dataDir, int frames, const fs::path& outputFolder)
        : stderrFile_(outputFolder / "stderr.txt") {
        const std::string framesText = std::to_string(frames);
        const std::string dataDirText = dataDir.string();
        const std::string stderrPath = stderrFile_.string();
        const std::string stdoutPath = (outputFolder / "stdout.txt").string();
        pid_ = fork();
        if (pid_ == 0) {
            const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || out < 0 || dup2(err, STDERR_FILENO) < 0 ||
                dup2(out, STDOUT_FILENO) < 0) {
                _exit(120);
            }
            execl(MJ_GAME_BINARY, MJ_GAME_BINARY, "--headless", "--frames", framesText.c_str(),
                  "--data-dir", dataDirText.c_str(), static_cast<char*>(nullptr));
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
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const { return eng::test::ReadBytes(stderrFile_); }

  private:
    pid_t pid_ = -1;
    fs::path stderrFile_;
};

constexpr int kDataFolderInUse = 3;

TEST(LaunchRefusalTest, ASecondGameOnTheDataFolderExitsAtOnceNamingIt) {
    eng::test::TempFolder folder("mj-launch");
    const fs::path dataDir = folder / "data";
    const fs::path firstOut = folder / "first";
    const fs::path secondOut = folder / "second";
    fs::create_directories(firstOut);
    fs::create_directories(secondOut);

    GameProcess first(dataDir, 1000000, firstOut);
    // The first game has taken the folder once its store is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(dataDir / "preferences.sqlite") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(fs::exists(dataDir / "preferences.sqlite")) << first.Stderr();
    const std::string logBefore = eng::test::ReadBytes(dataDir / "logs" / "mergejar.log");

    GameProcess second(dataDir, 5, secondOut);
    EXPECT_EQ(second.Wait(), kDataFolderInUse);
    EXPECT_NE(second.Stderr().find(
                  "mergejar: The data folder is already in use by another running game: " +
                  dataDir.string() + "\n"),
              std::string::npos)
        << second.Stderr();
    const std::string logAfter = eng::test::ReadBytes(dataDir / "logs" / "mergejar.log");
    EXPECT_EQ(logAfter.find("already in use"), std::string::npos)
        << "the refused game wrote to the folder's log";
}

TEST(LaunchRefusalTest, AHeldFolderIsRefusedBeforeAnythingIsWrittenInIt) {
    eng::test::TempFolder folder("mj-launch");
    const fs::path dataDir = folder / "data";
    fs::create_directories(dataDir);
    {
        const eng::DataFolderLock held = eng::DataFolderLock::Acquire(dataDir);
        ASSERT_TRUE(held.Held());
        GameProcess refused(dataDir, 5, folder.Path());
        EXPECT_EQ(refused.Wait(), kDataFolderInUse);
        EXPECT_NE(refused.Stderr().find(dataDir.string()), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(dataDir));

    GameProcess alone(dataDir, 5, folder.Path());
    EXPECT_EQ(alone.Wait(), 0) << alone.Stderr();
    EXPECT_TRUE(fs::exists(dataDir / "preferences.sqlite"));
}

}  // namespace
}  // namespace app
