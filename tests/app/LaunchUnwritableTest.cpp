/*
 * Launches the game on a save whose file permissions have been taken away and checks that the save
 * survives byte for byte. Each test makes a good save with a normal run, records the bytes,
 * changes the permissions, launches again through RunWhereFilePermissionsHold, then restores them
 * and compares. A save that can be read but not written still lets the game run to a normal exit;
 * one that cannot be read ends it with status 4.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedChild.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

TEST(LaunchUnwritableTest, TheGamePlaysFromASaveItCannotWriteAndLeavesItAlone) {
    eng::test::TempFolder folder("mj-launch");
    const fs::path dataDir = folder / "data";
    const fs::path store = dataDir / "preferences.sqlite";
    const fs::path output = folder / "output";
    const fs::path childOutput = folder / "child-output";
    fs::create_directories(output);
    fs::create_directories(childOutput);
    {
        GameProcess first(dataDir, 5, output);
        ASSERT_EQ(first.Wait(), 0) << first.Stderr();
    }
    ASSERT_TRUE(fs::exists(store));
    const std::string savedBytes = eng::test::ReadBytes(store);
    const fs::path analytics = dataDir / "analytics.jsonl";
    const std::string analyticsBytes = eng::test::ReadBytes(analytics);
    const fs::path instanceId = dataDir / "analytics-instance-id";
    const std::string instanceIdBytes = eng::test::ReadBytes(instanceId);

    eng::test::LetTheChildReach(dataDir);
    // The launch below puts its output here and may not own the folder, so it is opened to
    // everyone.
    fs::permissions(childOutput, fs::perms::all);
    fs::permissions(store, fs::perms(0444));
    // 0555 allows listing and entering the folder but not creating, renaming or deleting files in
    // it, so the game cannot put a new file beside the save either.
    fs::permissions(dataDir, fs::perms(0555));
    const testing::AssertionResult child =
        eng::test::RunWhereFilePermissionsHold([&dataDir, &childOutput] {
            GameProcess unwritable(dataDir, 30, childOutput);
            EXPECT_EQ(unwritable.Wait(), 0) << unwritable.Stderr();
            const std::string said = unwritable.Stderr();
            EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
            EXPECT_NE(said.find("read-only"), std::string::npos) << said;
            EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
        });
    // Restored before the ASSERT, which leaves the test on failure; the last launch also expects a
    // writable folder.
    fs::permissions(dataDir, fs::perms(0700));
    fs::permissions(store, fs::perms(0600));
    ASSERT_TRUE(child);

    EXPECT_EQ(eng::test::ReadBytes(store), savedBytes) << "the save was changed";
    EXPECT_EQ(eng::test::ReadBytes(instanceId), instanceIdBytes)
        << "the installation keeps its analytics id";
    // Looks for a file set aside under a name with that word, which comparing the save's bytes
    // would not notice.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
    // With the permissions back, the same folder launches without either complaint, so the
    // read-only run left no lasting mark.
    GameProcess again(dataDir, 5, output);
    EXPECT_EQ(again.Wait(), 0);
    const std::string said = again.Stderr();
    EXPECT_EQ(said.find("cannot be written"), std::string::npos) << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
}

TEST(LaunchUnwritableTest, ASaveThatCannotEvenBeReadStopsTheGameAndIsLeftAlone) {
    eng::test::TempFolder folder("mj-launch");
    const fs::path dataDir = folder / "data";
    const fs::path store = dataDir / "preferences.sqlite";
    const fs::path output = folder / "output";
    const fs::path childOutput = folder / "child-output";
    fs::create_directories(output);
    fs::create_directories(childOutput);
    {
        GameProcess first(dataDir, 5, output);
        ASSERT_EQ(first.Wait(), 0) << first.Stderr();
    }
    const std::string savedBytes = eng::test::ReadBytes(store);
    const fs::path analytics = dataDir / "analytics.jsonl";
    const std::string analyticsBytes = eng::test::ReadBytes(analytics);
    const fs::path instanceId = dataDir / "analytics-instance-id";
    const std::string instanceIdBytes = eng::test::ReadBytes(instanceId);

    eng::test::LetTheChildReach(dataDir);
    fs::permissions(childOutput, fs::perms::all);
    // The folder itself stays writable, so its permissions would not stop the game from renaming
    // or replacing the unreadable save.
    fs::permissions(dataDir, fs::perms::all);
    fs::permissions(store, fs::perms::none);
    const testing::AssertionResult child =
        eng::test::RunWhereFilePermissionsHold([&dataDir, &store, &childOutput] {
            GameProcess refused(dataDir, 30, childOutput);
            EXPECT_EQ(refused.Wait(), 4) << refused.Stderr();
            // Matched up to the opening bracket; the reason that follows it is left unchecked.
            EXPECT_NE(refused.Stderr().find("mergejar: The saved game " + store.string() +
                                            " cannot be read ("),
                      std::string::npos)
                << refused.Stderr();
        });
    fs::permissions(dataDir, fs::perms(0700));
    fs::permissions(store, fs::perms(0600));
    ASSERT_TRUE(child);

    EXPECT_EQ(eng::test::ReadBytes(store), savedBytes);
    EXPECT_EQ(eng::test::ReadBytes(analytics), analyticsBytes)
        << "the refused run reported nothing";
    EXPECT_EQ(eng::test::ReadBytes(instanceId), instanceIdBytes);
    // The list of names is closed, so a copy or temporary file left by the refused run fails here.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "preferences.sqlite" || name == "logs" || name == "analytics.jsonl" ||
                    name == "analytics-instance-id")
            << name;
    }
}

}  // namespace
}  // namespace app
