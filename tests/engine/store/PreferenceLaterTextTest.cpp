/*
 * Checks strings given to a PreferenceStore as a maker function rather than a finished text: when
 * the maker runs, on which thread, how often, and what ends up in the file. A test sets such a
 * text, triggers the maker through a read or a save, then compares the store's answer with the row
 * seen by a separate SQLite connection. The fixture's maker keeps its call count and last thread
 * in atomics, because a background save runs it on another thread. Saves are run to their end
 * before the file or the count is examined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteConnection.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// A maker that counts its calls and notes the thread of the last one.
struct CountingMaker {
    std::atomic<int> calls{0};
    std::atomic<std::thread::id> thread{};

    // The returned function captures this, so the CountingMaker must outlive any store or
    // LaterText that may still call it. As a fixture member it outlives the locals of a test body.
    LaterText::Maker For(std::string text) {
        return [this, text] {
            ++calls;
            thread = std::this_thread::get_id();
            return text;
        };
    }
};

class PreferenceLaterTextTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder_ / "preferences.sqlite"; }
    std::string TextInFile(const std::string& key) {
        SqliteConnection reader(File());
        SqliteStatement row = reader.Prepare("SELECT value FROM preferences WHERE key = ?1");
        row.BindText(1, key);
        return row.Step() ? row.ColumnText(0) : std::string("<none>");
    }

    test::TempFolder folder_;
    CountingMaker maker_;
};

TEST_F(PreferenceLaterTextTest, ATextSetLaterIsMadeOnceOnTheCommitWorkerAndStoredAsAString) {
    {
        PreferenceStore store(File());
        store.SetStringLater("player", maker_.For("level 5"));
        EXPECT_EQ(maker_.calls, 0);
        // A true result here means the save was handed over. WaitForSaves must return before the
        // count and thread are checked, or the worker might not have run the maker yet.
        ASSERT_TRUE(store.SaveInBackground());
        ASSERT_TRUE(store.WaitForSaves());
        EXPECT_EQ(maker_.calls, 1);
        EXPECT_NE(maker_.thread.load(), std::this_thread::get_id());
        // Read back as the string it is, without making it again.
        EXPECT_EQ(store.GetString("player", "none"), "level 5");
        // The entry is a string, so reading it as an int gives the default 7.
        EXPECT_EQ(store.GetInt("player", 7), 7);
        EXPECT_TRUE(store.HasKey("player"));
        EXPECT_EQ(maker_.calls, 1);
    }
    EXPECT_EQ(TextInFile("player"), "level 5");
    EXPECT_EQ(PreferenceStore(File()).GetString("player", "none"), "level 5");
}

TEST_F(PreferenceLaterTextTest, AReadBeforeTheSaveMakesItThereAndTheCommitUsesThatText) {
    PreferenceStore store(File());
    store.SetStringLater("player", maker_.For("level 6"));
    EXPECT_EQ(store.GetString("player"), "level 6");
    // The read ran the maker on the calling thread. The save then reuses that text, so the count
    // stays at 1.
    EXPECT_EQ(maker_.thread.load(), std::this_thread::get_id());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(maker_.calls, 1);
    EXPECT_EQ(TextInFile("player"), "level 6");
}

// A maker that fails fails its commit like a locked file: nothing of that save is written,
// and the next save writes all of it.
TEST_F(PreferenceLaterTextTest, AMakerThatFailsKeepsItsWholeSaveForTheNext) {
    PreferenceStore store(File());
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    std::atomic<int> attempts{0};
    store.SetInt("level", 2);
    store.SetStringLater("player", [&attempts] {
        if (++attempts == 1) {
            throw std::runtime_error("out of memory while encoding");
        }
        return std::string("made");
    });
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find("out of memory while encoding"),
                  std::string::npos);
    }
    // "level" had nothing wrong with it, yet its 2 is not in the file: the failing text held back
    // the whole save.
    EXPECT_EQ(TextInFile("level"), "1");
    EXPECT_EQ(TextInFile("player"), "<none>");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TextInFile("level"), "2");
    EXPECT_EQ(TextInFile("player"), "made");
    EXPECT_EQ(attempts, 2);
}

TEST_F(PreferenceLaterTextTest, SettingTheTextAKeyHoldsChangesNothingAndAnotherTextIsWritten) {
    PreferenceStore store(File());
    auto shared = std::make_shared<const LaterText>(maker_.For("kept"));
    store.SetStringLater("record", shared);
    ASSERT_TRUE(store.Save());
    {
        // Changed behind the store's back: only a change of the store's own writes it again.
        SqliteConnection writer(File());
        writer.Execute("UPDATE preferences SET value = 'elsewhere' WHERE key = 'record'");
    }
    // The key still holds this same object, so the call records no change and the outside edit
    // survives the save.
    store.SetStringLater("record", shared);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TextInFile("record"), "elsewhere");
    // A plain string with the same letters does count as a change, so the row is written again.
    store.SetString("record", "kept");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TextInFile("record"), "kept");
    // With the key gone, setting the shared object is a change once more. Its text was already
    // made, so the maker is not called a second time.
    store.DeleteAll();
    store.SetStringLater("record", shared);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TextInFile("record"), "kept");
    EXPECT_EQ(maker_.calls, 1);
}

}  // namespace
}  // namespace eng
