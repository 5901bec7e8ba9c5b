// The main() of every test program. It makes sure the program runs in folders of its own
// (started by hand, it starts itself again through the launcher that CTest uses), and it
// stops the engine clock at the same local moment before every test, so no test reads the
// wall clock unless it unfreezes it on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
    RunInTestFolders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    eng::test::FreezeTestClock();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreezeClockBeforeEachTest);
    return RUN_ALL_TESTS();
}
