/*
 * Runs the game as separate processes to check that a data folder serves one running game at a
 * time. One test lets a first game take the folder and starts a second on it; the other holds the
 * folder with the lock itself, frees it and launches again. Both judge the refusal by exit status
 * and standard error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/store/DataFolderLock.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

// Exit status of a refused game; a normal run ends with 0.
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
    // The loop ends on either the file or the deadline, so the file is checked again below before
    // the test goes on.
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
        // Process output goes to the parent folder, so that it cannot spoil the emptiness check on
        // the data folder.
        GameProcess refused(dataDir, 5, folder.Path());
        EXPECT_EQ(refused.Wait(), kDataFolderInUse);
        EXPECT_NE(refused.Stderr().find(dataDir.string()), std::string::npos);
    }
    // Checked once the scope has ended the lock, so the lock must leave nothing behind either.
    EXPECT_TRUE(fs::is_empty(dataDir));

    GameProcess alone(dataDir, 5, folder.Path());
    EXPECT_EQ(alone.Wait(), 0) << alone.Stderr();
    EXPECT_TRUE(fs::exists(dataDir / "preferences.sqlite"));
}

}  // namespace
}  // namespace app
