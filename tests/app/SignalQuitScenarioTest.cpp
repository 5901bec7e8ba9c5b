/*
 * Forks and executes the game binary on a temporary folder, waits until its log shows a built
 * level, sends one signal, then checks the exit status, the log and the saved records. The test
 * and the game communicate only through the files in that folder, the signal and the exit status.
 * The order matters: the log is polled before the signal goes out, so the quit is exercised during
 * play, and the files are judged only after the process has been reaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/SavedGameRecords.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct SignalCase {
    // Serves twice: it is searched for in the log after "Quit on ", and it begins the generated
    // test name.
    const char* name;
    int signal;
    bool headless;
};

// The real game binary, ended by a signal while it plays: it quits through its normal quit,
// which saves (the quit stamps the game's record with the time it ended), says which signal
// ended it, and exits with status 0.
class SignalQuitScenarioTest : public testing::TestWithParam<SignalCase> {
  protected:
    pid_t Start() {
        const std::string data = (folder_ / "data").string();
        const std::string cache = (folder_ / "cache").string();
        const std::string config = (folder_ / "config").string();
        const std::string out = (folder_ / "output.txt").string();
        const bool headless = GetParam().headless;
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("MERGEJAR_CONTENT_ADDRESS", "http://127.0.0.1:9", 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The child leaves with _exit, here and after a failed exec, so it doesn't flush stdio
            // buffers or run exit handlers copied from the test process. Codes 120 and 121 tell a
            // failed redirection from a failed exec.
            if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr)) {
                _exit(120);
            }
            if (headless) {
                execl(MJ_GAME_BINARY, MJ_GAME_BINARY, "--headless", "--frames", "100000000",
                      "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            } else {
                execl(MJ_GAME_BINARY, MJ_GAME_BINARY, "--data-dir", data.c_str(),
                      static_cast<char*>(nullptr));
            }
            _exit(121);
        }
        return pid;
    }
    // True once the game has built its level (it is playing), within a minute.
    bool WaitUntilPlaying() {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            if (eng::test::ReadBytes(folder_ / "data" / "logs" / "mergejar.log")
                    .find("CreateLevel") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    static int WaitExit(pid_t pid) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A process killed by the signal's default action yields -1, so expecting 0 proves that
        // the game handled the signal and exited itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    eng::test::TempFolder folder_{"mj-signal-quit"};
};

TEST_P(SignalQuitScenarioTest, ASignalQuitsThroughTheQuitSave) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    const bool playing = WaitUntilPlaying();
    // The kill comes before the assertion, because a failing ASSERT returns from the test at once
    // and would leave the game running.
    if (!playing) {
        kill(pid, SIGKILL);
    }
    ASSERT_TRUE(playing) << eng::test::ReadBytes(folder_ / "output.txt");
    ASSERT_EQ(kill(pid, GetParam().signal), 0);
    EXPECT_EQ(WaitExit(pid), 0) << eng::test::ReadBytes(folder_ / "output.txt");

    const std::string log = eng::test::ReadBytes(folder_ / "data" / "logs" / "mergejar.log");
    const std::size_t quit = log.find(std::string("Quit on ") + GetParam().name);
    ASSERT_NE(quit, std::string::npos) << log;
    // Searching from the quit message onwards keeps saves logged earlier during play from
    // satisfying the check.
    EXPECT_NE(log.find("SaveData", quit), std::string::npos) << "no save after the signal";
    EXPECT_NE(log.find("Merge Jar stopped", quit), std::string::npos);
    const nlohmann::json game = test::SavedRecordWith(
        test::SavedGameRecords(folder_ / "data", folder_ / "scratch"), "lastPauseAppTicks");
    ASSERT_TRUE(game.is_object()) << "the game's record was not saved";
    EXPECT_GT(game["lastPauseAppTicks"].get<long long>(), 0) << "the quit did not reach it";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalQuitScenarioTest,
    testing::Values(SignalCase{"SIGTERM", SIGTERM, true}, SignalCase{"SIGINT", SIGINT, true},
                    SignalCase{"SIGHUP", SIGHUP, true}, SignalCase{"SIGHUP", SIGHUP, false}),
    [](const testing::TestParamInfo<SignalCase>& info) {
        // The suffix keeps the two SIGHUP cases apart as SIGHUPHeadless and SIGHUPWindowed, since
        // parameterized test names must be unique.
        return std::string(info.param.name) + (info.param.headless ? "Headless" : "Windowed");
    });

}  // namespace
}  // namespace app
