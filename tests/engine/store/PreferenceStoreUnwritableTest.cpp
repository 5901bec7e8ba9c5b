/*
 * Checks what PreferenceStore does when its SQLite file can be read but not written, when the file
 * cannot be created, and when another connection holds its lock. Each test sets up the folder,
 * opens a store under that obstacle, and afterwards compares the folder's entries, and the file's
 * bytes where there is a file, with what should have stayed. The permission cases open the store
 * inside RunWhereFilePermissionsHold, and they give the permissions back before asserting its
 * result, so a failure does not leave an unwritable folder behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteConnection.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedChild.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct UnwritableCase {
    const char* name;
    fs::perms file;
    fs::perms folder;
};

// The file alone cannot be written; the folder cannot be written (so SQLite cannot make
// its companion files); both.
const UnwritableCase kCases[] = {
    {"read-only file", fs::perms(0444), fs::perms(0777)},
    {"read-only folder", fs::perms(0666), fs::perms(0555)},
    {"read-only file in a read-only folder", fs::perms(0444), fs::perms(0555)},
};

// The folder's entries besides SQLite's companion files (a reader in a writable folder
// may leave an empty log and its index behind).
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The index is skipped at any size, but a log only when empty: a log with bytes in it
        // stays in the list and makes the comparison fail.
        if (name.ends_with("-shm") || (name.ends_with("-wal") && entry.file_size() == 0)) {
            continue;
        }
        names.push_back(name);
    }
    return names;
}

class PreferenceStoreUnwritableTest : public ::testing::TestWithParam<UnwritableCase> {
  protected:
    // Writes the save while file and folder are still writable. The store is a local, so it is
    // gone before the test body reads the file's bytes or changes any permission.
    void SetUp() override {
        test::LetTheChildReach(folder_.Path());
        PreferenceStore store(File());
        store.SetString("player", "level 12");
        store.SetInt("gems", 250);
        ASSERT_TRUE(store.Save());
    }

    // Gives the owner write access back, which later saves need, and without which entries of the
    // folder could not be removed.
    void RestorePermissions() {
        fs::permissions(folder_.Path(), fs::perms(0700));
        fs::permissions(File(), fs::perms(0600));
    }

    fs::path File() const { return folder_ / "preferences.sqlite"; }

    test::TempFolder folder_;
};

TEST_P(PreferenceStoreUnwritableTest, TheSaveIsPlayedReadOnlyAndKeptAsItWas) {
    const std::vector<std::string> entriesBefore = FolderEntries(folder_.Path());
    const std::string bytesBefore = test::ReadBytes(File());
    fs::permissions(File(), GetParam().file);
    fs::permissions(folder_.Path(), GetParam().folder);

    // Permission bits do not hold back a privileged user such as root, so the store is opened
    // where they do apply.
    const testing::AssertionResult child = test::RunWhereFilePermissionsHold([this] {
        // Must exist before the store, because the first expected message is logged while the
        // store opens.
        LogCapture log;
        PreferenceStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.RecoveredFromDamage());
        EXPECT_EQ(store.GetString("player"), "level 12");
        EXPECT_EQ(store.GetInt("gems"), 250);
        // Guards the index on the next line. Inside the lambda a failed ASSERT leaves the lambda,
        // not the whole test.
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        const std::string opened = log.Messages(LogLevel::Error)[0];
        EXPECT_NE(opened.find("\"" + File().string() + "\" cannot be written"), std::string::npos)
            << opened;
        EXPECT_NE(opened.find("read-only"), std::string::npos) << opened;

        // Play goes on in memory; saves write nothing and say so once.
        store.SetInt("gems", 300);
        EXPECT_EQ(store.GetInt("gems"), 300);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        // Clearing the values must not reach the file either; the byte comparison after the child
        // has run covers this.
        store.DeleteAll();
        EXPECT_FALSE(store.Save());
        // One message from opening plus one for the three failed saves makes two.
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 2u);
        EXPECT_NE(log.Messages(LogLevel::Error)[1].find("is read-only"), std::string::npos);
    });
    RestorePermissions();
    ASSERT_TRUE(child);

    EXPECT_EQ(FolderEntries(folder_.Path()), entriesBefore) << "nothing set aside or added";
    EXPECT_EQ(test::ReadBytes(File()), bytesBefore);
    // With the permissions back, the same file opens as an ordinary store: it holds 250, not the
    // 300 set in memory, and a save succeeds without an error.
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(store.GetString("player"), "level 12");
    EXPECT_EQ(store.GetInt("gems"), 250);
    store.SetInt("gems", 260);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreUnwritableTest, ::testing::ValuesIn(kCases),
                         test::NameMember{});

// With no file to read, the store is neither persistent nor read-only, unlike the cases above
// where an existing save is loaded.
TEST(PreferenceStoreUnwritableFolderTest, NoFileInAnUnwritableFolderKeepsValuesInMemory) {
    test::TempFolder folder;
    test::LetTheChildReach(folder.Path());
    fs::permissions(folder.Path(), fs::perms(0555));
    const testing::AssertionResult child = test::RunWhereFilePermissionsHold([&folder] {
        LogCapture log;
        PreferenceStore store(folder / "preferences.sqlite");
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.IsReadOnly());
        store.SetInt("a", 1);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.Save());
    });
    fs::permissions(folder.Path(), fs::perms(0700));
    ASSERT_TRUE(child);
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

TEST(PreferenceStoreBusyTest, AStoreLockedByAnotherProgramIsReadAndLeftAlone) {
    test::TempFolder folder;
    const fs::path file = folder / "preferences.sqlite";
    {
        PreferenceStore store(file);
        store.SetString("player", "level 12");
        ASSERT_TRUE(store.Save());
    }
    const std::string bytesBefore = test::ReadBytes(file);
    {
        // Another program holds the file's lock for as long as the game runs.
        SqliteConnection other(file);
        // In this mode SQLite keeps its locks after a transaction ends, and BEGIN EXCLUSIVE starts
        // the write transaction at once instead of at the first write.
        other.Execute("PRAGMA locking_mode = EXCLUSIVE");
        other.Execute("BEGIN EXCLUSIVE");
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.RecoveredFromDamage());
        EXPECT_EQ(store.GetString("player"), "level 12");
        store.SetString("player", "level 13");
        EXPECT_FALSE(store.Save());
        // Ends the transaction while the store is still open. Locals go in reverse order, so the
        // store is destroyed before `other`.
        other.Execute("ROLLBACK");
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"preferences.sqlite"});
    EXPECT_EQ(test::ReadBytes(file), bytesBefore);
    // A fresh store still reads level 12, so the level 13 set under the lock stayed in memory.
    EXPECT_EQ(PreferenceStore(file).GetString("player"), "level 12");
}

}  // namespace
}  // namespace eng
