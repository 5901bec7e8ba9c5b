/*
 * Gives PreferenceStore files it cannot use and checks that opening one keeps the bad file under a
 * new name, logs a single error and starts an empty, working store. Most tests prepare the bad
 * bytes, put them at File() and pass the same bytes to ExpectSetAsideAndReplaced, which opens the
 * store, saves to it and reopens it. Two tests go their own way: an interrupted creation must
 * count as a fresh store, and files already holding a chosen name must survive.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteConnection.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// The same seed gives the same bytes on each run, so a failing size can be reproduced. Each byte
// is the low 8 bits of one generator result.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

class PreferenceStoreDamageTest : public ::testing::Test {
  protected:
    // Runs even when a failed assertion ends a test early, so a frozen clock does not carry over
    // into the tests that follow.
    void TearDown() override { Clock::Unfreeze(); }

    std::filesystem::path File() const { return folder_ / "preferences.sqlite"; }

    // The bytes of a sound store with enough entries to span many pages.
    std::string SoundStoreBytes() {
        // A name of its own keeps File() free for the damaged copy the test writes later.
        const std::filesystem::path file = folder_ / "sound.sqlite";
        {
            PreferenceStore store(file);
            for (int i = 0; i < 300; ++i) {
                // The letters repeat after 26 keys, so key0 and key26 both hold 'a'. The 300
                // values of 1000 characters exceed the 100000 bytes that the truncation test asks
                // for.
                store.SetString("key" + std::to_string(i), std::string(1000, 'a' + i % 26));
            }
            EXPECT_TRUE(store.Save());
        }
        // Read after the store has closed: SQLite copies the write-ahead log into the file when
        // the last connection closes, and an earlier read could miss pages still in the log.
        std::string bytes = test::ReadBytes(file);
        std::filesystem::remove(file);
        return bytes;
    }

    // Opens the store on File() and checks that the damaged file was kept aside with its
    // bytes, reported, and replaced by a working empty store.
    void ExpectSetAsideAndReplaced(const std::string& originalBytes) {
        // Capturing starts before the store opens, so errors logged by its constructor are counted
        // too.
        LogCapture log;
        std::filesystem::path keptAs;
        {
            PreferenceStore store(File());
            // A failed ASSERT leaves this helper alone; the calling test carries on.
            ASSERT_TRUE(store.RecoveredFromDamage());
            ASSERT_TRUE(store.DamagedFileKeptAs().has_value());
            keptAs = *store.DamagedFileKeptAs();
            EXPECT_TRUE(store.IsPersistent());
            // Sound stores are built with a "key1", so its absence shows that no entry was carried
            // over from the damaged file.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetString("fresh", "works");
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(keptAs.parent_path(), File().parent_path());
        // rfind with position 0 can match at the start alone, which makes this a prefix check.
        EXPECT_EQ(keptAs.filename().string().rfind("preferences.sqlite.damaged-", 0), 0u) << keptAs;
        EXPECT_EQ(test::ReadBytes(keptAs), originalBytes);

        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        // One error covers the opening and the save together: the damage is reported once and the
        // new store saves without complaint.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"" + File().string() + "\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("\"" + keptAs.string() + "\""), std::string::npos) << errors[0];

        // Without this, the first opening's error would still be in the log and fail the last
        // check.
        log.Clear();
        PreferenceStore reopened(File());
        EXPECT_FALSE(reopened.RecoveredFromDamage());
        EXPECT_EQ(reopened.GetString("fresh"), "works");
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    }

    test::TempFolder folder_;
};

TEST_F(PreferenceStoreDamageTest, RandomBytesAreSetAside) {
    // SQLite's file header is 100 bytes long, so 99 ends one byte short of it and 100 just fills
    // it. The size also serves as the seed.
    for (std::size_t size : {1u, 99u, 100u, 4096u, 70000u}) {
        SCOPED_TRACE(size);
        const std::string bytes = RandomBytes(size, static_cast<unsigned>(size));
        test::WriteBytes(File(), bytes);
        ExpectSetAsideAndReplaced(bytes);
        // Removes the replacement store so the next size starts afresh. The copies set aside stay
        // in the folder.
        std::filesystem::remove(File());
    }
}

TEST_F(PreferenceStoreDamageTest, TruncatedStoreIsSetAside) {
    const std::string sound = SoundStoreBytes();
    ASSERT_GT(sound.size(), 100000u);
    for (std::size_t size : {std::size_t{50}, std::size_t{1000}, std::size_t{4096},
                             std::size_t{4096 * 3}, sound.size() / 2, sound.size() - 4096}) {
        SCOPED_TRACE(size);
        const std::string truncated = sound.substr(0, size);
        test::WriteBytes(File(), truncated);
        ExpectSetAsideAndReplaced(truncated);
        std::filesystem::remove(File());
    }
}

TEST_F(PreferenceStoreDamageTest, OverwrittenPagesAreSetAside) {
    std::string damaged = SoundStoreBytes();
    const std::string noise = RandomBytes(4096, 7);
    // Replaces as many bytes as it inserts, so the file keeps its length and its beginning; the
    // harm is in the middle.
    damaged.replace(damaged.size() / 2, noise.size(), noise);
    test::WriteBytes(File(), damaged);
    ExpectSetAsideAndReplaced(damaged);
}

TEST_F(PreferenceStoreDamageTest, DatabasesOfAnotherShapeAreSetAside) {
    const std::vector<std::vector<std::string>> cases = {
        // Someone else's database.
        {"CREATE TABLE scores (name TEXT, points INTEGER)", "INSERT INTO scores VALUES ('a', 1)"},
        // Our table name with other columns and no marker.
        {"CREATE TABLE preferences (key TEXT PRIMARY KEY, value)"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        {
            // The block closes this connection before the bytes are read and before the store
            // tries to move the file.
            SqliteConnection foreign(File());
            for (const std::string& sql : cases[i]) {
                foreign.Execute(sql);
            }
        }
        const std::string bytes = test::ReadBytes(File());
        ExpectSetAsideAndReplaced(bytes);
        std::filesystem::remove(File());
    }
}

TEST_F(PreferenceStoreDamageTest, EntryWhoseValueDoesNotMatchItsKindIsDamage) {
    {
        PreferenceStore store(File());
        store.SetInt("key1", 1);
        ASSERT_TRUE(store.Save());
    }
    {
        SqliteConnection editor(File());
        // The edit is ordinary SQL, so the file remains a well-formed database. What no longer
        // fits is the text in an entry saved as an int.
        editor.Execute("UPDATE preferences SET value = 'not a number' WHERE key = 'key1'");
    }
    const std::string bytes = test::ReadBytes(File());
    ExpectSetAsideAndReplaced(bytes);
}

TEST_F(PreferenceStoreDamageTest, AnEmptyFileBesideAWriteAheadLogIsSetAside) {
    test::WriteBytes(File(), "");
    // The log beside it is what makes the empty file damage. An empty file with a rollback journal
    // is accepted as a fresh store in the next test.
    test::WriteBytes(folder_ / "preferences.sqlite-wal", "a log of saves with no file");
    ExpectSetAsideAndReplaced("");
}

// A run killed while it created the store leaves an empty file and the rollback journal of
// that first transaction: nothing was committed, so this is a fresh store, not damage.
TEST_F(PreferenceStoreDamageTest, AnInterruptedCreationIsAFreshStore) {
    const std::filesystem::path journal = folder_ / "preferences.sqlite-journal";
    std::string journalBytes;
    {
        SqliteConnection creating(File());
        // In this mode SQLite keeps a rollback journal next to the file, under the "-journal" name
        // read below.
        creating.Execute("PRAGMA journal_mode = DELETE");
        creating.Execute("BEGIN IMMEDIATE");
        creating.Execute("CREATE TABLE half_made (x)");
        creating.Execute("PRAGMA user_version = 7");
        // The new pages are still in the cache, the journal of the open transaction on disk.
        ASSERT_EQ(std::filesystem::file_size(File()), 0u);
        // The copy must be taken before ROLLBACK, which deletes the journal in this mode.
        journalBytes = test::ReadBytes(journal);
        creating.Execute("ROLLBACK");
    }
    ASSERT_FALSE(journalBytes.empty());
    // Puts back both files as a killed process would have left them, now that no connection holds
    // them.
    test::WriteBytes(File(), "");
    test::WriteBytes(journal, journalBytes);

    LogCapture log;
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.RecoveredFromDamage());
        EXPECT_TRUE(store.IsPersistent());
        store.SetString("first", "save");
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetString("first"), "save");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(PreferenceStoreDamageTest, TakenNamesAreNeverOverwritten) {
    // Freezing the clock makes the name predictable: 2026, 3, 4, 5, 6, 7 becomes 20260304-050607.
    Clock::Freeze(CivilToTicks({2026, 3, 4, 5, 6, 7}));
    const std::filesystem::path expectedFirst =
        folder_ / "preferences.sqlite.damaged-20260304-050607";
    // Taking "-2" in advance forces a gap: the first damage gets the plain name, and the second
    // must skip "-2" and use "-3".
    test::WriteBytes(folder_ / "preferences.sqlite.damaged-20260304-050607-2", "someone's file");

    test::WriteBytes(File(), "first damage");
    test::WriteBytes(folder_ / "preferences.sqlite-wal", "stale log");
    {
        LogCapture log;
        PreferenceStore store(File());
        ASSERT_EQ(store.DamagedFileKeptAs(), expectedFirst);
    }
    // The log moved along with its file, and the new store left nothing under that name.
    EXPECT_EQ(test::ReadBytes(folder_ / "preferences.sqlite.damaged-20260304-050607-wal"),
              "stale log");

    // Overwrites the new store that replaced the first damaged file. The clock has not moved, so
    // the same base name comes up again.
    test::WriteBytes(File(), "second damage");
    {
        LogCapture log;
        PreferenceStore store(File());
        ASSERT_EQ(store.DamagedFileKeptAs(),
                  folder_ / "preferences.sqlite.damaged-20260304-050607-3");
    }
    EXPECT_EQ(test::ReadBytes(expectedFirst), "first damage");
    EXPECT_EQ(test::ReadBytes(folder_ / "preferences.sqlite.damaged-20260304-050607-2"),
              "someone's file");
    EXPECT_EQ(test::ReadBytes(folder_ / "preferences.sqlite.damaged-20260304-050607-3"),
              "second damage");
}

}  // namespace
}  // namespace eng
