#include "engine/store/PreferenceDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

void WriteOne(PreferenceDatabase& database, const std::string& key, const std::string& value) {
    PendingChanges changes;
    changes.keys.insert(key);
    database.Write({{key, value}}, changes);
}

// Commits only append to the log, however long it grows: the copy into the file waits for
// its owner, runs once the log is long, keeps every commit, and is not due again until the
// log has grown once more.
TEST(PreferenceDatabaseTest, CommitsLeaveTheLogToBeCopiedIntoTheFileByItsOwner) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "preferences.sqlite";
    std::filesystem::path log = file;
    log += "-wal";
    // About 40 KB a commit, so that 120 commits hold far more than a log's usual limit.
    const auto value = [](int round) {
        return std::to_string(round) + std::string(40000, static_cast<char>('a' + round % 26));
    };
    constexpr int kRounds = 120;
    {
        PreferenceDatabase database(file);
        database.Load();
        const std::uintmax_t emptyFile = SizeOf(file);
        EXPECT_FALSE(database.CheckpointIfDue());
        for (int round = 0; round < kRounds; ++round) {
            WriteOne(database, "board", value(round));
            WriteOne(database, "round", std::to_string(round));
        }
        EXPECT_EQ(SizeOf(file), emptyFile);
        EXPECT_GT(SizeOf(log), 1000u * 4096u);

        EXPECT_TRUE(database.CheckpointIfDue());
        EXPECT_GT(SizeOf(file), 40000u);
        EXPECT_FALSE(database.CheckpointIfDue());
        // The next commit starts the log over instead of growing it.
        const std::uintmax_t logAfterCopy = SizeOf(log);
        WriteOne(database, "round", "last");
        EXPECT_EQ(SizeOf(log), logAfterCopy);
        EXPECT_FALSE(database.CheckpointIfDue());
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("board"), value(kRounds - 1));
    EXPECT_EQ(reopened.GetString("round"), "last");
}

}  // namespace
}  // namespace eng
