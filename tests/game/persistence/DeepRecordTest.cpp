/*
 * Puts an extremely nested JSON value into a saved record between two launches and checks that the
 * game still starts. Each test ends the game, writes the value through a separate DataServices,
 * launches again and takes the recovery key from the error log. One test damages the player data
 * and the other a module's record; the record left alone must keep its value, and the deep text
 * must still be found under its recovery key after a further launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "tests/game/persistence/SaveCycleSupport.h"

namespace KYV::test {
namespace {

// A saved value nested a million levels deep, as a damaged or hostile file can hold.
std::string MillionLevels() {
    constexpr std::size_t kLevels = 1000000;
    // The brackets balance and the level before them is valid, so the depth is the only unusual
    // thing about this text.
    return R"({"level":3,"dictDatas":{"_KYV.CounterModule":)" + std::string(kLevels, '[') + "1" +
           std::string(kLevels, ']') + "}}";
}

// The recovery keys the log reports `key` was kept aside under.
std::vector<std::string> KeptAsideAs(const eng::LogCapture& log, const std::string& key) {
    const std::string keptAs = "; it is kept as ";
    std::vector<std::string> recoveryKeys;
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        const std::size_t at = message.find(keptAs + key + ".damaged.");
        // A match needs the message to start with the failure text for this key and to name the
        // recovery key. Skipping keptAs leaves the part from "<key>.damaged." to the end of the
        // message.
        if (message.rfind("Saved " + key + " could not be read (", 0) == 0 &&
            at != std::string::npos) {
            recoveryKeys.push_back(message.substr(at + keptAs.size()));
        }
    }
    return recoveryKeys;
}

TEST(DeepRecordTest, AMillionLevelsDeepPlayerDataIsSetAsideAndTheGameStarts) {
    eng::LogCapture log;
    SaveCycleFixture game;
    game.counter->data->count = 41;
    game.End();
    const std::string deep = MillionLevels();
    {
        // The game has ended by now, so it cannot save over the planted value. The block closes
        // this second access to the store before the next launch.
        DataServices raw(game.folder / "preferences.sqlite", TestSecureSettings());
        raw.DataSecure().SetString("PlayerData", deep);
        raw.DataSecure().Save();
    }
    // Drops messages from the first run, so that KeptAsideAs sees only the launch that meets the
    // deep value.
    log.Clear();
    game.Launch();
    const std::vector<std::string> recoveryKeys = KeptAsideAs(log, "PlayerData");
    ASSERT_EQ(recoveryKeys.size(), 1u);
    EXPECT_EQ(game.player().session, 1) << "a new player data replaces the unreadable one";
    EXPECT_TRUE(game.player().isDataConverted);
    EXPECT_EQ(game.counter->data->count, 41) << "the module's own record is intact";
    game.app->RunFrame(SaveCycleFixture::kFrame);
    // Saves the new player data, so that the relaunch reads a sound record and counts session 2.
    game.controller->SaveData();

    // The next launch reads its own save, and the deep value is still kept under its
    // recovery key.
    log.Clear();
    game.Relaunch();
    EXPECT_TRUE(KeptAsideAs(log, "PlayerData").empty());
    EXPECT_EQ(game.player().session, 2);
    EXPECT_EQ(game.counter->data->count, 41);
    EXPECT_EQ(game.secure().GetString(recoveryKeys[0], ""), deep);
}

TEST(DeepRecordTest, AMillionLevelsDeepModuleRecordIsSetAsideAndTheModuleStartsFresh) {
    eng::LogCapture log;
    SaveCycleFixture game;
    game.player().level = 7;
    game.End();
    const std::string deep = MillionLevels();
    {
        DataServices raw(game.folder / "preferences.sqlite", TestSecureSettings());
        raw.DataSecure().SetString("_KYV.CounterModule", deep);
        raw.DataSecure().Save();
    }
    log.Clear();
    game.Launch();
    const std::vector<std::string> recoveryKeys = KeptAsideAs(log, "_KYV.CounterModule");
    ASSERT_EQ(recoveryKeys.size(), 1u);
    // The module is back at its starting count, while the player's level of 7 shows that the
    // damage did not spread.
    EXPECT_EQ(game.counter->data->count, 0);
    EXPECT_EQ(game.player().level, 7);
    game.app->RunFrame(SaveCycleFixture::kFrame);
    game.Relaunch();
    EXPECT_EQ(game.secure().GetString(recoveryKeys[0], ""), deep);
}

}  // namespace
}  // namespace KYV::test
