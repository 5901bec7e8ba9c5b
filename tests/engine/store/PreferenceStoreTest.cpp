/*
 * Exercises PreferenceStore on sound files and on files it cannot write: typed values, defaults,
 * deletions, odd texts and failed saves. Changes collect in memory and answer reads at once, while
 * the file follows when a save succeeds. Tests therefore compare the store being edited with a
 * second store or a plain SQLite connection on the same file. Where a round trip is checked, the
 * first store is closed or saved before another one is opened, so the answers come from the file.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/store/SqliteConnection.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

class PreferenceStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder_ / "preferences.sqlite"; }

    // Counts rows in the table itself, which would reveal leftovers that lookups by key do not ask
    // about.
    std::int64_t RowsInFile() {
        SqliteConnection connection(File());
        return connection.QueryInt("SELECT count(*) FROM preferences");
    }

    test::TempFolder folder_;
};

TEST_F(PreferenceStoreTest, EveryKindRoundTripsThroughTheFile) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // Covers values that a conversion through text or rounding could lose: negative zero, the
    // smallest denormal, both extremes and both infinities.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       -3.25e-7f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.RecoveredFromDamage());
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat("float" + std::to_string(i), floats[i]);
        }
        // Kept out of the list because NaN never equals itself and would fail the EXPECT_EQ below.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("text", "hello");
        // Index 3 of the list is the smallest int. This read comes before the save, so it is
        // answered from memory.
        EXPECT_EQ(store.GetInt("int3"), std::numeric_limits<int>::min());
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // The default 42 is not among the stored values, so a lost entry cannot pass. With the
        // usual default of 0, a missing "int0" would go unnoticed.
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 42), ints[i]) << i;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float value = reopened.GetFloat("float" + std::to_string(i), 42.0f);
        EXPECT_EQ(value, floats[i]) << i;
        // 0.0f == -0.0f is true, so the comparison above cannot tell them apart; the sign bit can.
        EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1.0f)));
    EXPECT_EQ(reopened.GetString("text"), "hello");
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefault) {
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", -7), -7);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
}

TEST_F(PreferenceStoreTest, KindsAreKeptApartInMemoryAndInTheFile) {
    // Runs on the live store and again on the reopened one, so memory and file must follow the
    // same rules. The defaults differ from the stored values, which shows that a read of the wrong
    // kind gives the default and not a converted value.
    auto checkKinds = [](const PreferenceStore& store) {
        // "5" as text is not an int, 3 as an int is not a float, and so on.
        EXPECT_EQ(store.GetString("s", "d"), "5");
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("i", -1), 3);
        EXPECT_EQ(store.GetString("i", "d"), "d");
        EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.GetFloat("f", -1.0f), 2.0f);
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetString("f", "d"), "d");
        EXPECT_TRUE(store.HasKey("s") && store.HasKey("i") && store.HasKey("f"));
        // A key set again with another kind takes the new kind.
        EXPECT_EQ(store.GetInt("changed", -1), 9);
        EXPECT_EQ(store.GetString("changed", "d"), "d");
    };
    {
        PreferenceStore store(File());
        store.SetString("s", "5");
        store.SetInt("i", 3);
        store.SetFloat("f", 2.0f);
        store.SetString("changed", "nine");
        // Puts "changed" in the file as a string first, so the second save has to replace the kind
        // of an existing row as well as its value.
        ASSERT_TRUE(store.Save());
        store.SetInt("changed", 9);
        checkKinds(store);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    checkKinds(reopened);
}

TEST_F(PreferenceStoreTest, ValuesReachTheFileOnlyOnSave) {
    PreferenceStore writer(File());
    writer.SetString("name", "Ada");
    writer.SetInt("level", 4);
    writer.SetFloat("volume", 0.5f);

    // Opened while the writer's three values are still unsaved, so it must find none of them.
    PreferenceStore before(File());
    EXPECT_FALSE(before.HasKey("name"));
    EXPECT_FALSE(before.HasKey("level"));
    EXPECT_FALSE(before.HasKey("volume"));

    ASSERT_TRUE(writer.Save());
    writer.SetInt("level", 5);  // after the save: stays in memory

    PreferenceStore after(File());
    EXPECT_EQ(after.GetString("name"), "Ada");
    EXPECT_EQ(after.GetInt("level"), 4);
    EXPECT_EQ(after.GetFloat("volume"), 0.5f);
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFileOnSave) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        // A temporary second store still finds "b", because the deletion has been made in memory
        // alone so far.
        EXPECT_TRUE(PreferenceStore(File()).HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_EQ(store.GetInt("c"), 3);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // DeleteAll waits for the save just as a single deletion does.
        EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 1);
        ASSERT_TRUE(store.Save());
    }
    // Checks the table directly: the rows are gone, while the table remains and can still be
    // queried.
    EXPECT_EQ(RowsInFile(), 0);
    EXPECT_FALSE(PreferenceStore(File()).HasKey("a"));
}

TEST_F(PreferenceStoreTest, DeleteAllThenSetKeepsOnlyTheNewValues) {
    PreferenceStore store(File());
    store.SetInt("old", 1);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());
    // The order matters: clearing comes first, so the "kept" set after it must survive, while
    // "old" and the earlier "kept" value must not.
    store.DeleteAll();
    store.SetInt("kept", 2);
    store.SetString("new", "x");
    // "new" is set and deleted between two saves, so it must leave no row behind. That leaves
    // "kept" as the one row counted below.
    store.DeleteKey("new");
    ASSERT_TRUE(store.Save());

    PreferenceStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_FALSE(reopened.HasKey("new"));
    EXPECT_EQ(reopened.GetInt("kept"), 2);
    EXPECT_EQ(RowsInFile(), 1);
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesAreStoredAsTheyAre) {
    // Each text is used both as a key and as a value, so both paths meet quotes, SQL,
    // placeholders, format marks and non-ASCII letters. The explicit length of 10 keeps what
    // follows the zero byte: 3 letters, the zero, then 6 letters.
    const std::vector<std::string> texts = {
        "",
        "'",
        "\"",
        "''; DROP TABLE preferences; --",
        "x'); DELETE FROM preferences; --",
        "?1 ?2 :name @p $v",
        "%s %d {0} {}",
        "Grüße, привет, 日本語, 🎉",
        std::string("nul\0inside", 10),
        "line\nbreak\ttab\r",
        std::string(20000, 'k'),
    };
    {
        PreferenceStore store(File());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The value is the next text in the list, wrapping at the end: the empty key holds
            // "'", and the last of the 11 keys, index 10, holds text 11 % 11 = 0, the empty one.
            store.SetString(texts[i], texts[(i + 1) % texts.size()]);
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(reopened.HasKey(texts[i])) << i;
        // The default "missing" separates a stored empty text from an absent key.
        EXPECT_EQ(reopened.GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    }
    // All the keys are distinct, so the row count must match. Keys cut short or merged, or rows
    // removed by SQL inside a text, would change it.
    EXPECT_EQ(RowsInFile(), static_cast<std::int64_t>(texts.size()));
}

TEST_F(PreferenceStoreTest, CreatesParentFoldersAndUsesWal) {
    // Neither "a" nor "b" exists in the temporary folder yet, so opening the store has to create
    // both.
    const std::filesystem::path nested = folder_ / "a" / "b" / "prefs.sqlite";
    {
        PreferenceStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("x", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    SqliteConnection connection(nested);
    // Write-ahead mode is recorded in the database file, so a new connection reports what the
    // store chose.
    EXPECT_EQ(connection.QueryText("PRAGMA journal_mode"), "wal");
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    PreferenceStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    store.SetString("b", "two");
    {
        // Another writer holds the file's write lock longer than the store waits.
        SqliteConnection blocker(File());
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for a first write and
        // leave the store free to save.
        blocker.Execute("BEGIN IMMEDIATE");
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find(File().string()), std::string::npos);
        blocker.Execute("ROLLBACK");
    }
    // The old value is still there: the failed save changed nothing in the file.
    EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 1);
    // Neither value is set again before this save, so both must come from the changes kept after
    // the failure.
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "two");
}

TEST_F(PreferenceStoreTest, UnusableFolderKeepsValuesInMemoryAndReportsSaves) {
    // A regular file stands where the store needs a parent folder, so the folder cannot be created
    // and the database cannot be opened.
    test::WriteBytes(folder_ / "blocker", "a file where a folder should be");
    LogCapture log;
    // The constructor still returns a usable object; the failure shows in IsPersistent and in one
    // logged error.
    PreferenceStore store(folder_ / "blocker" / "preferences.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("blocker"), std::string::npos);
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_FALSE(store.Save());
    // The log is not cleared in between, so the count is one error from opening plus one from the
    // failed save.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace eng
