// The main() of every test program. It makes sure the program runs in folders of its own
// (started by hand, it starts itself again through the launcher that CTest uses), gives each
// test fresh data, cache, settings and home folders inside them, and stops the engine clock
// at the same local moment before every test, so no test reads the wall clock unless it
// unfreezes it on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/FrozenTestClock.h"

namespace {

// Runs this program again through the launcher when it was not started through it; returns
// only when that is not possible, and then the program runs where it is.
void RunInTestFolders(int argc, char** argv) {
    if (std::getenv("MJ_TEST_FOLDERS") != nullptr) {
        return;
    }
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        std::fprintf(stderr,
                     "test main: cannot find this program; running in the user's folders\n");
        return;
    }
    self.resize(static_cast<std::size_t>(length));
    std::string launcher = MJ_TEST_LAUNCHER;
    std::vector<char*> arguments{launcher.data(), self.data()};
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    execv(launcher.c_str(), arguments.data());
    std::perror("test main: cannot start " MJ_TEST_LAUNCHER "; running in the user's folders");
}

// Stops the clock before each test's fixture is made, so a fixture's constructor reads the
// frozen moment too.
class FreezeClockBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::test::FreezeTestClock(); }
};

// The launcher's folders when this program runs in them as the launcher made them; nothing
// when it runs in folders that someone else set (a program that another test starts, in
// that test's folders, or with its environment as a player's).
std::optional<std::filesystem::path> LaunchersFolders() {
    const char* root = std::getenv("MJ_TEST_FOLDERS");
    const char* data = std::getenv("XDG_DATA_HOME");
    if (root == nullptr || data == nullptr ||
        std::filesystem::path(data) != std::filesystem::path(root) / "data") {
        return std::nullopt;
    }
    return std::filesystem::path(root);
}

// CTest runs each test as a process of its own; a program run as a whole (shuffled,
// repeated) runs all its tests in one process. So that a test finds in that run what it
// finds alone (no packs another test downloaded, no settings override or save another test
// wrote), each test gets fresh data, cache, settings and home folders below the program's
// own, and they go when it ends. (The temporary folder stays the program's: temporary
// folders are made unique where they are made.)
class FreshFoldersForEachTest : public ::testing::EmptyTestEventListener {
  public:
    explicit FreshFoldersForEachTest(std::filesystem::path root) : root_(std::move(root)) {}

  private:
    void OnTestStart(const ::testing::TestInfo&) override {
        current_ = root_ / std::to_string(++count_);
        for (const auto& [variable, folder] : kFolders) {
            std::error_code ec;
            std::filesystem::create_directories(current_ / folder, ec);
            setenv(variable, (current_ / folder).c_str(), 1);
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        std::filesystem::remove_all(current_, ec);
    }

    static constexpr std::pair<const char*, const char*> kFolders[] = {
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_CONFIG_HOME", "config"},
        {"HOME", "home"}};
    std::filesystem::path root_;
    std::filesystem::path current_;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    RunInTestFolders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    eng::test::FreezeTestClock();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (std::optional<std::filesystem::path> root = LaunchersFolders()) {
        listeners.Append(new FreshFoldersForEachTest(*root / "tests"));
    }
    listeners.Append(new FreezeClockBeforeEachTest);
    return RUN_ALL_TESTS();
}
