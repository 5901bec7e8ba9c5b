/*
 * Checks the Game flags from their built-in values through presets and A/B steps, together with
 * the remote config table and the rule for level events. Game and GameConfig are shared through
 * Pool, and the data short cuts must return whatever is registered there at the moment of the
 * call. Several tests load the assets shipped in the source tree, so editing those assets can make
 * them fail without any code change.
 */
#include "game/core/config/Game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/base/IDataExt.h"
#include "game/core/config/AbTestSteps.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/CoreConfigTypes.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/GameController.h"
#include "game/core/config/GameFields.h"
#include "game/core/config/GamePresetConfig.h"
#include "game/core/config/RemoteConfigResource.h"
#include "game/core/registry/Pool.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

// Registers only the core types, which is enough for the two shipped assets loaded here.
std::shared_ptr<ConfigAssets> ShippedAssets() {
    auto types = std::make_shared<ConfigTypes>();
    RegisterCoreConfigTypes(*types);
    return std::make_shared<ConfigAssets>(std::filesystem::path(MJ_SOURCE_DIR) / "assets/config",
                                          types);
}

bool Flag(const Game& game, const char* name) {
    // Looks up the member pointer by name and applies it to the game. The name must exist and
    // belong to a bool field, since std::get throws for a member of another type.
    return game.*std::get<bool Game::*>(GameFields::Find(name)->member);
}

// Each test starts on a fresh shared-object registry.
class GameFlagsTest : public test::ProcessStateTest {};

TEST_F(GameFlagsTest, BuiltInValuesThenPresetsFromTheShippedAsset) {
    std::shared_ptr<Game> game = Pool::Get<Game>();
    // The first Get makes the object and the registry keeps it, so a second Get returns the same
    // one.
    EXPECT_EQ(Pool::Get<Game>(), game);

    auto presets = ShippedAssets()->LoadAs<GamePresetConfig>("GamePresetConfig");
    ASSERT_TRUE(presets);
    struct Case {
        const char* field;
        bool made;
        bool preset;
    };
    // Each row gives the field, its value in a new Game and its value after PresetAllAbTest. For
    // example, increaseFreezeTime starts false and the preset turns it on, while spawnDataV2 stays
    // false. A changed default or preset has to be changed here too.
    const std::vector<Case> cases = {
        {"enableSpawnGiftBubble", true, true},   {"enableFreeze", true, true},
        {"enableZoomInSticker", true, true},     {"enableClickSticker", false, false},
        {"increaseFreezeTime", false, true},     {"reduceGiftBubble", false, true},
        {"enableRewardAdsEnergy", false, true},  {"enableEffectFreeze", false, true},
        {"enableFreezeBooster", false, true},    {"enableStickerScroll", false, true},
        {"enableUnFreeze", false, true},         {"spawnDataV2", false, false},
        {"enableLootBox", false, true},          {"themeOrderV2", false, false},
        {"enableRewardAdsSticker", false, true}, {"enableSuperCharge", false, false},
        {"isHavePiggyBank", false, false},       {"isHaveBomb", false, false},
        {"isDebugReset", false, false},          {"moreQuickUnFreeze", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Flag(*game, c.field), c.made) << c.field << " when made";
    }
    EXPECT_EQ(game->timeDelayFullAds, 0.0f);
    EXPECT_EQ(game->monetizeConfig, nullptr);

    presets->PresetAllAbTest(*game);
    for (const Case& c : cases) {
        EXPECT_EQ(Flag(*game, c.field), c.preset) << c.field << " after presets";
    }
    EXPECT_EQ(game->timeDelayFullAds, 180.0f);
}

TEST_F(GameFlagsTest, DataShortCutsReadTheCurrentSharedObjects) {
    // A data object reaches the objects registered now, not those of its own making.
    const Game holder;
    std::shared_ptr<Game> first = KYV::IDataExt::Game(holder);
    EXPECT_EQ(first, Pool::Get<Game>());
    auto replaced = std::make_shared<Game>();
    Pool::Set<Game>(replaced);
    // Asked through the object that was just replaced, the short cut still returns the new one, so
    // the argument does not decide the result.
    EXPECT_EQ(KYV::IDataExt::Game(*first), replaced);

    auto config = std::make_shared<GameConfig>();
    Pool::Set<GameConfig>(config);
    EXPECT_EQ(KYV::IDataExt::Config(holder), config);
}

TEST_F(GameFlagsTest, FieldsByNameRefuseUnknownNamesAndWrongKinds) {
    eng::LogCapture logs;
    Game game;
    EXPECT_TRUE(GameFields::Set(game, "abVersion", 3));
    EXPECT_EQ(game.abVersion, 3);
    // A whole number is accepted for a float field, but the 1 given to a bool field below is
    // refused: numbers do not become flags.
    EXPECT_TRUE(GameFields::Set(game, "timeDelayFullAds", 90));
    EXPECT_EQ(game.timeDelayFullAds, 90.0f);
    EXPECT_FALSE(GameFields::Set(game, "enableFreeze", 1));
    EXPECT_TRUE(game.enableFreeze);
    EXPECT_FALSE(GameFields::Set(game, "noSuchFlag", true));
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Game has no field noSuchFlag"));
}

TEST_F(GameFlagsTest, AbTestStepsAndModuleGating) {
    Game game;
    AbTestSteps::UpdateAb20250724(game, 1);
    EXPECT_TRUE(game.spawnDataV2);
    EXPECT_TRUE(game.enableLootBox);
    // Ending the test takes back the spawnDataV2 flag that group 1 had switched on.
    AbTestSteps::ResultAb20250724(game);
    EXPECT_FALSE(game.spawnDataV2);
    AbTestSteps::UpdateAb20250806(game, 0);
    EXPECT_FALSE(game.enableLootBox);
    EXPECT_FALSE(game.enableRewardAdsSticker);

    EXPECT_TRUE(game.AbTestModuleNames().empty());
    game.isHaveGamePass = true;
    game.isHaveLevelChestV2 = true;
    // The names come in a fixed order, not in the order the flags were set: the game pass was
    // switched on first but is listed second.
    EXPECT_EQ(game.AbTestModuleNames(),
              (std::vector<std::string>{"_KYV.LevelChestV2Module", "_KYV.GamePassModule"}));
}

TEST_F(GameFlagsTest, TimeFinishLevelTruncatesTowardZero) {
    Game game;
    eng::Clock::Freeze(eng::kUnixEpochTicks);
    // The end is stamped before the start on purpose, to get a negative span: 0 - 2.7 = -2.7,
    // which truncates to -2 where rounding down would give -3. After the swap, 2.7 gives 2.
    game.SetTimeEndLevel();
    eng::Clock::AdvanceSeconds(2.7);
    game.SetTimeStartLevel();
    eng::Clock::Unfreeze();
    EXPECT_EQ(game.TimeFinishLevel(), -2);
    std::swap(game.timeStartLevel, game.timeEndLevel);
    EXPECT_EQ(game.TimeFinishLevel(), 2);
}

TEST(RemoteConfigTest, TheShippedKeyTableListsTwentyFiveEntriesOnceAndRebuildsOnRequest) {
    auto resource = ShippedAssets()->LoadAs<RemoteConfigResource>("RemoteConfigResource");
    ASSERT_TRUE(resource);
    const auto* first = &resource->GetAllListConfigData(false);
    ASSERT_EQ(first->size(), 25u);
    for (const auto& entry : *first) {
        ASSERT_TRUE(entry);
        EXPECT_NE(entry->keyName.find("ZPL"), std::string::npos);
    }
    // Holds a copy of the entry, so the next check compares against the object itself and not
    // against a list that may have been rebuilt.
    const auto firstEntry = first->front();
    EXPECT_EQ(resource->GetAllListConfigData(false).front(), firstEntry);
    resource->timeDelayFullAds.reset();
    // The kept list shares ownership of its entries, so clearing the resource's member does not
    // empty slot 1. Only a rebuild reads the members again, and it keeps the slot with a null in
    // it.
    EXPECT_NE(resource->GetAllListConfigData(false)[1], nullptr);  // still the kept list
    EXPECT_EQ(resource->GetAllListConfigData(true)[1], nullptr);   // rebuilt
    EXPECT_EQ(resource->isHaveBomb->GetDefault<bool>(), true);
    // FindEntry goes by the member's name, not by keyName, as the keys all contain "ZPL" and this
    // name does not.
    EXPECT_EQ(resource->FindEntry("isOptimizeiOS")->GetDefault<bool>(), false);
}

TEST(RemoteConfigTest, DefaultsConvertOrLogAndGiveTheEmptyValue) {
    eng::LogCapture logs;
    RemoteConfigData data;
    data.keyName = "ZPL_test";
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
        int errors;  // conversion failures of the two reads
    };
    // Each text is read once as bool and once as int. Case and surrounding blanks do not matter
    // for a bool, so " true " fails only as an int. "180" fails only as a bool. "1.5" fails both
    // ways, and its int result is 0, not 1.
    const std::vector<Case> cases = {
        {"True", true, 0, 1},   {"fALSE", false, 0, 1}, {" true ", true, 0, 1},
        {"180", false, 180, 1}, {"-7", false, -7, 1},   {"1.5", false, 0, 2},
        {"", false, 0, 2},      {"yes", false, 0, 2},
    };
    for (const Case& c : cases) {
        // Without this the errors of earlier rows would be counted again.
        logs.Clear();
        data.defaultValue = c.text;
        EXPECT_EQ(data.GetDefault<bool>(), c.asBool) << c.text;
        EXPECT_EQ(data.GetDefault<int>(), c.asInt) << c.text;
        EXPECT_EQ(static_cast<int>(logs.Messages(eng::LogLevel::Error).size()), c.errors) << c.text;
        // Text is returned unchanged, blanks included.
        EXPECT_EQ(data.GetDefault<std::string>(), c.text);
    }
}

TEST(GameControllerTest, PlayLevelEventsForRoundOrListedLevels) {
    KYV::GameController controller;
    // 11 is not a round number, so it passes only because it is listed here. The other accepted
    // levels are one digit followed by nothing but zeros, such as 9, 90 or 200. 110 and 210 have a
    // second digit that is not zero and fail, as does 0.
    controller.m_ListLevelAttribution = {11};
    for (int level : {1, 2, 9, 10, 20, 30, 90, 100, 200, 1000, 11}) {
        EXPECT_TRUE(controller.ShouldPushPlayLevelAttribution(level)) << level;
    }
    for (int level : {0, 12, 101, 110, 210, 1001}) {
        EXPECT_FALSE(controller.ShouldPushPlayLevelAttribution(level)) << level;
    }
}

}  // namespace
}  // namespace kyv
