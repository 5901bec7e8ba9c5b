/*
 * Pins down the stored form and the rules of the player data. One group of tests fills a
 * PlayerSecret, turns it into JSON and back, and checks key order, enum and date forms, defaults
 * and absent lists. The other group calls the methods that change or query the data: themes,
 * collection states, play times, versions and the game snapshot. The tests share a clock frozen at
 * one local time, so results that depend on the current time are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/json/JsonText.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {
namespace {

using json::FromJsonText;
using json::Json;
using json::ToJsonText;

// Freezing the clock lets a test read the time itself and expect the very same tick from the code
// it calls.
class PlayerRecordsTest : public testing::Test {
  protected:
    // The hour matters to the test of themes completed today: three hours later must still be the
    // same day and nine hours later the next one, which holds for start times from 15:00 up to,
    // but not including, 21:00.
    void SetUp() override { eng::Clock::FreezeLocal({2025, 3, 10, 15, 30, 0}); }
    // The clock is static state shared by the whole process, so it is released here to keep the
    // frozen time out of other tests.
    void TearDown() override { eng::Clock::Unfreeze(); }
};

// Returns the keys in the order the object holds them. The order checks depend on Json keeping
// insertion order: a type that sorts its keys would put "IsFirstTime" ahead of "isDataConverted",
// because capitals sort first.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// A player data with every member away from its default.
PlayerSecret FilledPlayerSecret() {
    PlayerSecret data;
    data.isDataConverted = true;
    // Tick values of this size exceed 2^53, where neighbouring doubles lie 128 apart. The low
    // digits 1 to 4 used in this function would be lost if a reader passed them through a double.
    data.lastTickPlayTime = 638'000'000'000'000'001;
    data.startTickPlayTime = 638'000'000'000'000'002;
    data.lastVersion = "1.2.3";
    data.session = 4;
    data.level = 5;
    data.levelTracking = 6;
    data.levelFirstTime = 7;
    data.countPlayLevel = 8;
    data.sessionStartLevel = 2;
    data.lastLevelReviveAds = 9;
    // This flag starts as true in a new player, so false is the value that shows it was really
    // written and read.
    data.hintHandOn = false;
    data.watchRewardTime = 10;
    data.lastShowNewContentTime = 11;
    data.dictUserVersion["1.0"] = "B";
    data.dictUserVersion["0.9"] = "A";
    // The dictionary is optional and starts absent, so it has to be created before the next line
    // may dereference it.
    data.dictDatas.emplace();
    (*data.dictDatas)["_KYV.TimeModule"] = Json::parse(R"({"Key":"_KYV.TimeModule","x":1})");
    data.isFirstOpenApp = true;
    data.isSendABConfigEvent = true;
    data.isSubscribed = true;
    data.isSurveyCompleted = true;
    data.offeringIdentifier = "offer";
    data.appRemoteConfigJson = "{}";
    data.collectionConfigJson = "[]";
    data.monetizeConfig.gemInitValue = 1;
    // Fractions here and below, such as 0.75, 0.5 and 12.5, are exact in binary, so comparing them
    // with == after a round trip is reliable.
    data.monetizeConfig.freezeSkipGemScale = 0.75;
    StickerStateData piece;
    piece.itemId = "cats_3";
    piece.collectionId = "cats";
    piece.itemLevel = 2;
    data.gameStateData.stickerStateList.push_back(piece);
    // The second sticker entry has only specialItem set, so the list holds both an ordinary piece
    // and a special item.
    StickerStateData gift;
    gift.specialItem = "energy_bubble_2";
    data.gameStateData.stickerStateList.push_back(gift);
    CollectionStateData box;
    box.id = "cats";
    // Deliberately unsorted, so that a round trip which reordered the list would be noticed.
    box.spawnData = {3, 1, 2};
    box.boxState = BoxState::Freeze;
    box.doneStickerCount = 1;
    box.coolDownCount = 2;
    box.freezeCount = 3;
    box.freezeEndTimeTicks = 638'000'000'000'000'003;
    box.isFreezeBoosterActive = true;
    box.spawnIndex = 4;
    box.spawnedSticker = 5;
    box.spawnedBomb = 6;
    data.gameStateData.collectionStateList = std::vector<CollectionStateData>{box};
    // Values go in by position: level, waitTime, lootBoxState, clicked. The bomb below follows
    // bombIndex, remaningTime, currentDefuse. Reordering those members would change what these
    // lines set.
    data.gameStateData.lootBoxStateList.push_back({3, 12.5f, LootBoxState::WaitTime, 2});
    data.gameStateData.bombStateList.push_back({1, 9.25f, 3});
    data.gameStateData.recentThemeList = {"dogs", "cats"};
    data.hasBoughtStarterPack = true;
    data.isNoAds = true;
    data.dailyRewardsLastResetDate = DateTime(2025, 3, 9, 0, 0, 0);
    data.canClaimDailyRewards = true;
    data.canWatchDailyRewardsAd = true;
    data.ratingData.appRatingRequested = true;
    data.ratingData.lastTimeRequest = DateTime(2025, 1, 2, 3, 4, 5);
    data.ratingData.lastRating = 5;
    data.burnedGem = 12;
    data.burnedEnergy = 13;
    data.refillEnergyCount = 14;
    data.hasShownTutorial = true;
    data.hasShownAdBreak = true;
    data.decoratedCollectionCount = 15;
    data.highestCollectionIndex = 16;
    data.highestSpawnIndex = 17;
    data.initHighestCollectionIndex = true;
    data.initHighestSpawnIndex = true;
    data.spawnedSticker = 18;
    data.mergedSticker = 19;
    data.deletedSticker = 20;
    data.completedSticker = 21;
    data.unlockedCollection = 22;
    data.deletedTime = 23;
    data.lastRegenEnergyTime = "2024-01-01";
    data.ownInfinityEnergy = true;
    data.infiniteEnergyTime = 0.5f;
    data.infiniteEnergyBuyTime = "2024-01-02";
    data.noAdsEndTime = "2024-01-03";
    data.isCompleteStickerTutorial = true;
    // "zebra" goes in before "apple" so that the written text can show whether insertion order or
    // alphabetical order is kept.
    data.collectionStateDict["zebra"] = CollectionState::Decorated;
    data.collectionStateDict["apple"] = CollectionState::Done;
    data.collectionCompleteTicksDict["zebra"] = 638'000'000'000'000'004;
    data.normalWaveCount = 24;
    data.bubbleEnergyWaveCount = 25;
    data.bubbleGemWaveCount = 26;
    data.freezedTime = 27;
    return data;
}

// Absent and empty are different states here: the two collection dictionaries exist but are empty,
// while the box list, the record dictionary and the last version have no value at all.
TEST_F(PlayerRecordsTest, ANewPlayerHasTheFirstRunDefaults) {
    const PlayerSecret data;
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.levelTracking, 1);
    EXPECT_TRUE(data.hintHandOn);
    EXPECT_EQ(data.session, 0);
    EXPECT_TRUE(data.collectionStateDict.empty());
    EXPECT_TRUE(data.collectionCompleteTicksDict.empty());
    EXPECT_FALSE(data.gameStateData.collectionStateList.has_value());
    EXPECT_FALSE(data.dictDatas.has_value());
    EXPECT_FALSE(data.lastVersion.has_value());
    EXPECT_EQ(data.monetizeConfig.energyInitValue, 100);
    EXPECT_EQ(data.dailyRewardsLastResetDate, DateTime());
}

// The list below is the contract for the stored layout. A member added to PlayerSecret and written
// to JSON must be named here at its own position, ahead of the two computed properties that close
// the list.
TEST_F(PlayerRecordsTest, EveryMemberIsWrittenInDeclarationOrderThenTheProperties) {
    const Json written = Json::parse(ToJsonText(FilledPlayerSecret()));
    const std::vector<std::string> expected = {"isDataConverted",
                                               "lastTickPlayTime",
                                               "startTickPlayTime",
                                               "lastVersion",
                                               "session",
                                               "level",
                                               "levelTracking",
                                               "levelFirstTime",
                                               "countPlayLevel",
                                               "sessionStartLevel",
                                               "lastLevelReviveAds",
                                               "hintHandOn",
                                               "watchRewardTime",
                                               "lastShowNewContentTime",
                                               "dictUserVersion",
                                               "dictDatas",
                                               "isFirstOpenApp",
                                               "isSendABConfigEvent",
                                               "isSubscribed",
                                               "isSurveyCompleted",
                                               "offeringIdentifier",
                                               "appRemoteConfigJson",
                                               "collectionConfigJson",
                                               "monetizeConfig",
                                               "gameStateData",
                                               "hasBoughtStarterPack",
                                               "isNoAds",
                                               "dailyRewardsLastResetDate",
                                               "canClaimDailyRewards",
                                               "canWatchDailyRewardsAd",
                                               "ratingData",
                                               "burnedGem",
                                               "burnedEnergy",
                                               "refillEnergyCount",
                                               "hasShownTutorial",
                                               "hasShownAdBreak",
                                               "decoratedCollectionCount",
                                               "highestCollectionIndex",
                                               "highestSpawnIndex",
                                               "initHighestCollectionIndex",
                                               "initHighestSpawnIndex",
                                               "spawnedSticker",
                                               "mergedSticker",
                                               "deletedSticker",
                                               "completedSticker",
                                               "unlockedCollection",
                                               "deletedTime",
                                               "lastRegenEnergyTime",
                                               "ownInfinityEnergy",
                                               "infiniteEnergyTime",
                                               "infiniteEnergyBuyTime",
                                               "noAdsEndTime",
                                               "isCompleteStickerTutorial",
                                               "collectionStateDict",
                                               "collectionCompleteTicksDict",
                                               "normalWaveCount",
                                               "bubbleEnergyWaveCount",
                                               "bubbleGemWaveCount",
                                               "freezedTime",
                                               "IsFirstTime",
                                               "LevelSessionCount"};
    // Comparing whole vectors makes a missing, extra or moved key fail, not just a renamed one.
    EXPECT_EQ(KeysOf(written), expected);
    EXPECT_EQ(KeysOf(written["gameStateData"]),
              (std::vector<std::string>{"stickerStateList", "collectionStateList",
                                        "lootBoxStateList", "bombStateList", "recentThemeList"}));
    // freezeEndTime is expected although the filled box sets only freezeEndTimeTicks: members left
    // at their default are written too. The same goes for "time" in a sticker and "sentFeedback"
    // in the rating data.
    EXPECT_EQ(KeysOf(written["gameStateData"]["collectionStateList"][0]),
              (std::vector<std::string>{"id", "spawnData", "boxState", "doneStickerCount",
                                        "coolDownCount", "freezeCount", "freezeEndTime",
                                        "freezeEndTimeTicks", "isFreezeBoosterActive", "spawnIndex",
                                        "spawnedSticker", "spawnedBomb"}));
    EXPECT_EQ(
        KeysOf(written["gameStateData"]["stickerStateList"][0]),
        (std::vector<std::string>{"time", "itemId", "collectionId", "itemLevel", "specialItem"}));
    EXPECT_EQ(KeysOf(written["gameStateData"]["lootBoxStateList"][0]),
              (std::vector<std::string>{"level", "waitTime", "lootBoxState", "clicked"}));
    EXPECT_EQ(KeysOf(written["gameStateData"]["bombStateList"][0]),
              (std::vector<std::string>{"bombIndex", "remaningTime", "currentDefuse"}));
    EXPECT_EQ(KeysOf(written["ratingData"]),
              (std::vector<std::string>{"appRatingRequested", "sentFeedback", "lastTimeRequest",
                                        "lastRating"}));
    // Only the number of settings is checked here, so a renamed one would pass this line.
    EXPECT_EQ(written["monetizeConfig"].size(), 26u);
    // Enums are stored as their numbers, Freeze being 2 here and Decorated and Done being 3 and 2
    // below. Renumbering an enumerator would therefore change the meaning of existing saves.
    EXPECT_EQ(written["gameStateData"]["collectionStateList"][0]["boxState"], 2);
    EXPECT_EQ(written["collectionStateDict"].dump(), R"({"zebra":3,"apple":2})");
    // Dates are written as year to second, with no fraction and no zone suffix when the value is a
    // whole second built from its parts.
    EXPECT_EQ(written["ratingData"]["lastTimeRequest"], "2025-01-02T03:04:05");
    // Computed when written, not stored as a member: the session count is 4, so this is no longer
    // the first time.
    EXPECT_EQ(written["IsFirstTime"], false);
    EXPECT_EQ(written["LevelSessionCount"], 3);
}

TEST_F(PlayerRecordsTest, AFullRoundTripKeepsEveryValue) {
    const PlayerSecret original = FilledPlayerSecret();
    const std::string text = ToJsonText(original);
    const auto read = FromJsonText<PlayerSecret>(text);
    ASSERT_TRUE(read);
    // Writing the data that was read and comparing the texts covers the written members at once,
    // without an equality operator on PlayerSecret. The checks after it look at a few values
    // directly.
    EXPECT_EQ(ToJsonText(*read), text);
    EXPECT_EQ(read->gameStateData.collectionStateList->at(0).spawnData,
              (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(read->collectionStateDict.at("zebra"), CollectionState::Decorated);
    EXPECT_EQ(read->infiniteEnergyTime, 0.5f);
}

TEST_F(PlayerRecordsTest, ReadOnlyPropertiesAreIgnoredWhenRead) {
    // The text contradicts itself on purpose. Session 3 means not the first time, and the stored
    // true must not override that; the next case shows that session 1 alone gives true.
    const auto read = FromJsonText<PlayerSecret>(R"({"session":3,"IsFirstTime":true})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsFirstTime());
    EXPECT_TRUE(FromJsonText<PlayerSecret>(R"({"session":1})")->IsFirstTime());
}

TEST_F(PlayerRecordsTest, ASnapshotWithoutBoxListKeepsItAbsent) {
    const auto read = FromJsonText<GameStateData>(R"({"stickerStateList":[{"itemLevel":1}]})");
    ASSERT_TRUE(read);
    // A list missing from the text must stay without a value instead of becoming an empty list, so
    // callers can tell "no snapshot of boxes" from "no boxes".
    EXPECT_FALSE(read->collectionStateList.has_value());
    EXPECT_EQ(read->stickerStateList.size(), 1u);
}

TEST_F(PlayerRecordsTest, MonetizeConfigKeepsDefaultsForFieldsNotNamed) {
    // One value is a number and the other a number in quotes; the reader must accept both, turning
    // "60" into 60.
    const auto read = FromJsonText<MonetizeConfig>(R"({"gemInitValue":500,"energyLevel5":"60"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->gemInitValue, 500);
    EXPECT_EQ(read->energyLevel5, 60);
    EXPECT_EQ(read->gemBurnRefillEnergy, 60);
    // This exact comparison holds only while the member is a double, since 0.3 stored as a float
    // is a slightly different number.
    EXPECT_EQ(read->freezeSkipGemScale, 0.3);
    EXPECT_EQ(read->freezeSkipCollectionStart, 4);
}

TEST_F(PlayerRecordsTest, ASpecialItemIsOneWhateverItsOtherFieldsHold) {
    StickerStateData data;
    data.itemId = "cats_1";
    EXPECT_FALSE(data.IsSpecialItem());
    // itemId stays filled in, so the result turns on specialItem alone.
    data.specialItem = "gem_1";
    EXPECT_TRUE(data.IsSpecialItem());
}

TEST_F(PlayerRecordsTest, TheRatingDialogWaitsOneWholeDayUnlessRatingWasRequested) {
    RatingData rating;
    // A rating record that has never been used may show the dialog at once, with no first day of
    // waiting.
    EXPECT_TRUE(rating.CheckValidToShowDialog());
    const std::int64_t now = eng::Clock::UtcNowTicks();
    // 23 hours and 59 minutes ago is one minute short of a day, so the dialog must still wait. The
    // times are taken from the UTC clock, not the local one.
    rating.lastTimeRequest = DateTime(now - 23 * eng::kTicksPerHour - 59 * eng::kTicksPerMinute);
    EXPECT_FALSE(rating.CheckValidToShowDialog());
    // Exactly 24 hours is enough: the limit itself counts as having waited.
    rating.lastTimeRequest = DateTime(now - eng::kTicksPerDay);
    EXPECT_TRUE(rating.CheckValidToShowDialog());
    // The day has still passed at this point, so the false result comes from the flag, which wins
    // over the elapsed time.
    rating.appRatingRequested = true;
    EXPECT_FALSE(rating.CheckValidToShowDialog());
}

TEST_F(PlayerRecordsTest, RecentThemesKeepTheNewestTwentyWithoutRepeats) {
    PlayerSecret data;
    // Twenty-one names are one more than the list keeps, so theme0, the oldest, is dropped and
    // theme1 moves to the front.
    for (int i = 0; i < 21; ++i) {
        data.AddRecentTheme("theme" + std::to_string(i));
    }
    const auto& recent = data.gameStateData.recentThemeList;
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front(), "theme1");
    EXPECT_EQ(recent.back(), "theme20");
    // theme5 is already in the list, so adding it again changes nothing: it is not moved to the
    // newest end, and theme20 stays last. The reference taken above sees the list as it is after
    // this call.
    data.AddRecentTheme("theme5");
    EXPECT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.back(), "theme20");
}

TEST_F(PlayerRecordsTest, CollectionStatesAreStoredOnlyByTheFirstThemeForm) {
    PlayerSecret data;
    // Asking without the second argument is a pure query: an unknown theme reads as Lock and no
    // entry is created.
    EXPECT_EQ(data.GetCollectionState("other"), CollectionState::Lock);
    EXPECT_TRUE(data.collectionStateDict.empty());
    // With the second argument the answer is also stored: true starts an unknown theme as Unlock,
    // false as Lock. These two calls account for the two entries counted below.
    EXPECT_EQ(data.GetCollectionState("first", true), CollectionState::Unlock);
    EXPECT_EQ(data.GetCollectionState("second", false), CollectionState::Lock);
    EXPECT_EQ(data.collectionStateDict.size(), 2u);
    data.SetCollectionState("first", CollectionState::Decorated);
    data.SetCollectionState("third", CollectionState::Decorated);
    // Once an entry exists its stored state wins, and the argument no longer matters. "third" had
    // no entry before it was set, so setting a state also creates one, which makes two decorated
    // themes.
    EXPECT_EQ(data.GetCollectionState("first", false), CollectionState::Decorated);
    EXPECT_EQ(data.GetDecoratedCollectionCount(), 2);
}

TEST_F(PlayerRecordsTest, SaveLastPlayTimeKeepsThePreviousSaveTime) {
    PlayerSecret data;
    // With nothing saved yet, the last play time falls back to the current time, so a new player
    // does not appear to have been away for ages.
    EXPECT_EQ(data.GetLastPlayDateTime().Ticks(), eng::Clock::NowTicks());
    const std::int64_t first = eng::Clock::NowTicks();
    data.SaveLastPlayTime();
    eng::Clock::AdvanceSeconds(90);
    const std::int64_t second = eng::Clock::NowTicks();
    data.SaveLastPlayTime();
    // The second save moves the earlier time into lastTickPlayTime and puts the current one in
    // startTickPlayTime. The last play time therefore lies one save back, 90 seconds before now in
    // this run.
    EXPECT_EQ(data.lastTickPlayTime, first);
    EXPECT_EQ(data.startTickPlayTime, second);
    EXPECT_EQ(data.GetLastPlayDateTime().Ticks(), first);
}

TEST_F(PlayerRecordsTest, VersionsAndHighestIndexesOnlyMoveAsTold) {
    PlayerSecret data;
    // The last argument decides whether an existing entry may be replaced: "B" with false leaves
    // "A" in place, while "C" with true overwrites it.
    data.AddUserVersion("1.0", "A", false);
    data.AddUserVersion("1.0", "B", false);
    EXPECT_EQ(data.dictUserVersion.at("1.0"), "A");
    data.AddUserVersion("1.0", "C", true);
    EXPECT_EQ(data.dictUserVersion.at("1.0"), "C");
    data.SetHighestThemeIndex(5);
    // A lower index is ignored, so the stored value stays 5. The theme index is kept in the member
    // highestCollectionIndex.
    data.SetHighestThemeIndex(3);
    data.SetHighestSpawnIndex(2);
    EXPECT_EQ(data.highestCollectionIndex, 5);
    EXPECT_EQ(data.highestSpawnIndex, 2);
    data.AddLevel();
    EXPECT_EQ(data.level, 2);
}

TEST_F(PlayerRecordsTest, ThemesCompletedTodayCountOnlyTodaysNonZeroEntries) {
    PlayerSecret data;
    const std::int64_t now = eng::Clock::NowTicks();
    // Zero means no completion time and must not be counted as a date.
    data.collectionCompleteTicksDict["zero"] = 0;
    data.collectionCompleteTicksDict["yesterday"] = now - eng::kTicksPerDay;
    data.collectionCompleteTicksDict["earlier"] = now - eng::kTicksPerHour;
    // From 15:30, three hours on is 18:30 the same day and counts even though it lies ahead. Nine
    // hours on is 00:30 tomorrow and does not. With 14:30 that makes two: the rule is the calendar
    // day, not the last 24 hours.
    data.collectionCompleteTicksDict["later"] = now + 3 * eng::kTicksPerHour;
    data.collectionCompleteTicksDict["tomorrow"] = now + 9 * eng::kTicksPerHour;
    EXPECT_EQ(data.CountThemeCompleteToday(), 2);
}

// SaveGameState is a template that asks its elements for ToStateData, so these small types can
// take the place of the game objects without a running scene.
struct FakeBox {
    std::string id;
    CollectionStateData ToStateData() const {
        CollectionStateData state;
        state.id = id;
        return state;
    }
};
struct FakeItem {
    std::string itemId;
    std::string special;
    StickerStateData ToStateData() const {
        StickerStateData state;
        state.itemId = itemId;
        state.specialItem = special;
        return state;
    }
};
struct FakeLootBox {
    LootBoxStateData ToStateData() const { return {2, 1.0f, LootBoxState::Unlock, 1}; }
};
struct FakeBomb {
    BombStateData ToStateData() const { return {4, 3.0f, 1}; }
};

TEST_F(PlayerRecordsTest, SaveGameStateRebuildsTheSnapshotKeepingRecentThemes) {
    PlayerSecret data;
    data.gameStateData.recentThemeList = {"cats"};
    // Five old entries are put in first, so a save that appended instead of rebuilding would end
    // up with eight stickers, not three.
    data.gameStateData.stickerStateList.resize(5);
    // The arguments differ in kind on purpose: boxes are held by unique_ptr, special items by
    // plain pointer and the others by value. The snapshot code must handle each of these.
    std::vector<std::unique_ptr<FakeBox>> boxes;
    boxes.push_back(std::make_unique<FakeBox>(FakeBox{"cats"}));
    boxes.push_back(std::make_unique<FakeBox>(FakeBox{"dogs"}));
    const std::vector<FakeItem> items = {{"cats_1", ""}, {"dogs_2", ""}};
    const FakeItem gift{"", "gem_1"};
    // This list does not own its element, so gift has to stay alive until SaveGameState returns.
    const std::vector<const FakeItem*> specialItems = {&gift};
    data.SaveGameState(boxes, items, specialItems, std::vector<FakeLootBox>(1),
                       std::vector<FakeBomb>(2));
    const GameStateData& state = data.gameStateData;
    ASSERT_TRUE(state.collectionStateList.has_value());
    ASSERT_EQ(state.collectionStateList->size(), 2u);
    EXPECT_EQ((*state.collectionStateList)[1].id, "dogs");
    // Ordinary items come first and special items after them in the one list: two plus one gives
    // three, with the gift at index 2.
    ASSERT_EQ(state.stickerStateList.size(), 3u);
    EXPECT_EQ(state.stickerStateList[1].itemId, "dogs_2");
    EXPECT_EQ(state.stickerStateList[2].specialItem, "gem_1");
    EXPECT_EQ(state.lootBoxStateList.size(), 1u);
    EXPECT_EQ(state.bombStateList.size(), 2u);
    // Recent themes are not part of what the call receives, so they must survive the rebuild
    // unchanged.
    EXPECT_EQ(state.recentThemeList, std::vector<std::string>{"cats"});
}

}  // namespace
}  // namespace kyv
