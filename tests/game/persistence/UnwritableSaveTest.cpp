/*
 * Takes one save through three launches: a normal one that writes it, one with the file and its
 * folder write-protected, and a normal one again. The middle launch runs inside the helper's
 * child, and the file is all that links it to the last, so unchanged bytes and the old values
 * prove that nothing was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/LogCapture.h"
#include "tests/game/persistence/SaveCycleSupport.h"
#include "tests/support/UnprivilegedChild.h"

namespace KYV::test {
namespace {

namespace fs = std::filesystem;

// Searches error messages only, so a false result says nothing about warnings.
bool AnyLogContains(const eng::LogCapture& log, const std::string& text) {
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        if (message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(UnwritableSaveTest, AGameOverAnUnwritableSaveKeepsThePlayersProgress) {
    SaveCycleFixture game;
    game.counter->data->count = 250;
    game.player().level = 12;
    game.End();  // the quit save writes everything
    const fs::path store = game.folder / "preferences.sqlite";
    const std::string savedBytes = eng::test::ReadBytes(store);

    eng::test::LetTheChildReach(game.folder.Path());
    fs::permissions(store, fs::perms(0444));
    // Entering and listing stay allowed, but no file can be created, so neither a journal nor a
    // renamed copy can appear beside the store.
    fs::permissions(game.folder.Path(), fs::perms(0555));
    // Root ignores permission bits, hence the run in an unprivileged child.
    const testing::AssertionResult child = eng::test::RunWhereFilePermissionsHold([&game] {
        eng::LogCapture log;
        game.Launch();
        EXPECT_EQ(game.player().level, 12) << "the intact save is read";
        EXPECT_EQ(game.player().session, 2);
        EXPECT_EQ(game.counter->data->count, 250);
        EXPECT_TRUE(game.services().Store().IsReadOnly());
        EXPECT_TRUE(AnyLogContains(log, "cannot be written"));
        EXPECT_FALSE(AnyLogContains(log, "damaged"));

        // The player goes on; every save writes nothing and the game keeps running.
        game.player().level = 13;
        game.counter->data->count = 0;
        game.controller->SaveData();
        game.app->RunFrame(SaveCycleFixture::kFrame);
        game.End();
        EXPECT_TRUE(AnyLogContains(log, "is read-only: saves are not written"));
        EXPECT_FALSE(AnyLogContains(log, "damaged"));
    });
    // Restored before the assertion, which may leave the test with the folder still locked.
    fs::permissions(game.folder.Path(), fs::perms(0700));
    fs::permissions(store, fs::perms(0600));
    ASSERT_TRUE(child);

    EXPECT_EQ(eng::test::ReadBytes(store), savedBytes);
    for (const fs::directory_entry& entry : fs::directory_iterator(game.folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
    eng::LogCapture log;
    game.Launch();
    EXPECT_FALSE(game.services().Store().IsReadOnly());
    EXPECT_EQ(game.player().level, 12);
    // Session 2 again: the write-protected launch also counted to 2 but could not save it.
    EXPECT_EQ(game.player().session, 2);
    EXPECT_EQ(game.counter->data->count, 250);
    EXPECT_FALSE(AnyLogContains(log, "could not be read"));
}

}  // namespace
}  // namespace KYV::test
