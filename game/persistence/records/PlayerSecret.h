#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/base/IData.h"
#include "game/core/json/Json.h"
#include "game/core/json/JsonFields.h"
#include "game/core/utils/DateTime.h"
#include "game/persistence/records/CollectionState.h"
#include "game/persistence/records/GameStateData.h"
#include "game/persistence/records/MonetizeConfig.h"
#include "game/persistence/records/RatingData.h"

namespace kyv {

namespace detail {
// The save record of a board object held by value, by pointer or by smart pointer.
template <typename Object>
auto StateOf(const Object& object) {
    if constexpr (requires { object->ToStateData(); }) {
        return object->ToStateData();
    } else {
        return object.ToStateData();
    }
}
}  // namespace detail

// The player's main save object, stored under "PlayerData": progress counters, settings
// that no module owns, the state of every theme, the board snapshot and the values carried
// over from the earlier app. Times in ticks are local-clock ticks (100 ns since 0001-01-01).
class PlayerSecret : public KYV::IData {
  public:
    static constexpr int kMaxRecentThemes = 20;

    bool isDataConverted = false;
    std::int64_t lastTickPlayTime = 0;
    std::int64_t startTickPlayTime = 0;
    std::optional<std::string> lastVersion;
    int session = 0;
    int level = 1;
    int levelTracking = 1;
    int levelFirstTime = 0;
    int countPlayLevel = 0;
    int sessionStartLevel = 0;
    int lastLevelReviveAds = 0;
    bool hintHandOn = true;
    int watchRewardTime = 0;
    std::int64_t lastShowNewContentTime = 0;
    // Application version to A/B version.
    json::Dictionary<std::string> dictUserVersion;
    // A copy of every module save record (their JSON), rebuilt into the saved player data at
    // every save (the live record drops it then: the stored entry holds it); never read.
    std::optional<json::Dictionary<json::Json>> dictDatas;
    bool isFirstOpenApp = false;
    bool isSendABConfigEvent = false;
    bool isSubscribed = false;
    bool isSurveyCompleted = false;
    std::optional<std::string> offeringIdentifier;
    std::optional<std::string> appRemoteConfigJson;
    std::optional<std::string> collectionConfigJson;
    MonetizeConfig monetizeConfig;
    GameStateData gameStateData;
    bool hasBoughtStarterPack = false;
    bool isNoAds = false;
    DateTime dailyRewardsLastResetDate;
    bool canClaimDailyRewards = false;
    bool canWatchDailyRewardsAd = false;
    RatingData ratingData;
    int burnedGem = 0;
    int burnedEnergy = 0;
    int refillEnergyCount = 0;
    bool hasShownTutorial = false;
    bool hasShownAdBreak = false;
    int decoratedCollectionCount = 0;
    int highestCollectionIndex = 0;
    int highestSpawnIndex = 0;
    bool initHighestCollectionIndex = false;
    bool initHighestSpawnIndex = false;
    int spawnedSticker = 0;
    int mergedSticker = 0;
    int deletedSticker = 0;
    int completedSticker = 0;
    int unlockedCollection = 0;
    int deletedTime = 0;
    std::optional<std::string> lastRegenEnergyTime;
    bool ownInfinityEnergy = false;
    float infiniteEnergyTime = 0.0f;
    std::optional<std::string> infiniteEnergyBuyTime;
    std::optional<std::string> noAdsEndTime;
    bool isCompleteStickerTutorial = false;
    // Theme id to state.
    json::Dictionary<CollectionState> collectionStateDict;
    // Theme id to the ticks when its box first became Done.
    json::Dictionary<std::int64_t> collectionCompleteTicksDict;
    int normalWaveCount = 0;
    int bubbleEnergyWaveCount = 0;
    int bubbleGemWaveCount = 0;
    int freezedTime = 0;

    bool IsFirstTime() const { return session == 1; }
    int LevelSessionCount() const { return session - sessionStartLevel + 1; }

    void AddLevel() { level += 1; }
    // Moves the latest save's time to `lastTickPlayTime` and stamps the current time.
    void SaveLastPlayTime();
    // The time of the save before the latest, or now when there was none.
    DateTime GetLastPlayDateTime() const;
    // Stores `abVersion` under `version` when forced or when the version is not there yet.
    void AddUserVersion(const std::string& version, const std::string& abVersion, bool isForceSet);
    void SetHighestThemeIndex(int spawnedIndex);
    void SetHighestSpawnIndex(int spawnedIndex);
    // The stored state; when none is stored, stores and returns Unlock for the first theme
    // and Lock for any other.
    CollectionState GetCollectionState(const std::string& collectionId, bool isFirstCollection);
    // The stored state, or Lock; stores nothing.
    CollectionState GetCollectionState(const std::string& collectionId) const;
    void SetCollectionState(const std::string& collectionId, CollectionState state);
    int GetDecoratedCollectionCount() const;
    // Appends the theme unless it is listed already, keeping the newest 20.
    void AddRecentTheme(const std::string& themeId);
    // Themes whose box became Done on today's local date.
    int CountThemeCompleteToday() const;

    // Rebuilds the board snapshot from the live board objects (held by value or pointer),
    // each describing itself with ToStateData(): boxes, then items followed by special
    // items, loot boxes and bombs, each in list order. The recent themes stay as they are.
    template <typename Boxes, typename Items, typename SpecialItems, typename LootBoxes,
              typename Bombs>
    void SaveGameState(const Boxes& themeBoxList, const Items& itemList,
                       const SpecialItems& specialItemList, const LootBoxes& lootBoxList,
                       const Bombs& bombList) {
        GameStateData& state = gameStateData;
        state.collectionStateList.emplace();
        state.stickerStateList = {};
        state.lootBoxStateList = {};
        state.bombStateList = {};
        for (const auto& box : themeBoxList) {
            state.collectionStateList->push_back(detail::StateOf(box));
        }
        for (const auto& item : itemList) {
            state.stickerStateList.push_back(detail::StateOf(item));
        }
        for (const auto& item : specialItemList) {
            state.stickerStateList.push_back(detail::StateOf(item));
        }
        for (const auto& lootBox : lootBoxList) {
            state.lootBoxStateList.push_back(detail::StateOf(lootBox));
        }
        for (const auto& bomb : bombList) {
            state.bombStateList.push_back(detail::StateOf(bomb));
        }
    }

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        MJ_JSON_VISIT(
            visit, self, isDataConverted, lastTickPlayTime, startTickPlayTime, lastVersion, session,
            level, levelTracking, levelFirstTime, countPlayLevel, sessionStartLevel,
            lastLevelReviveAds, hintHandOn, watchRewardTime, lastShowNewContentTime,
            dictUserVersion, dictDatas, isFirstOpenApp, isSendABConfigEvent, isSubscribed,
            isSurveyCompleted, offeringIdentifier, appRemoteConfigJson, collectionConfigJson,
            monetizeConfig, gameStateData, hasBoughtStarterPack, isNoAds, dailyRewardsLastResetDate,
            canClaimDailyRewards, canWatchDailyRewardsAd, ratingData, burnedGem, burnedEnergy,
            refillEnergyCount, hasShownTutorial, hasShownAdBreak, decoratedCollectionCount,
            highestCollectionIndex, highestSpawnIndex, initHighestCollectionIndex,
            initHighestSpawnIndex, spawnedSticker, mergedSticker, deletedSticker, completedSticker,
            unlockedCollection, deletedTime, lastRegenEnergyTime, ownInfinityEnergy,
            infiniteEnergyTime, infiniteEnergyBuyTime, noAdsEndTime, isCompleteStickerTutorial,
            collectionStateDict, collectionCompleteTicksDict, normalWaveCount,
            bubbleEnergyWaveCount, bubbleGemWaveCount, freezedTime);
        visit.Property("IsFirstTime", [&] { return self.IsFirstTime(); });
        visit.Property("LevelSessionCount", [&] { return self.LevelSessionCount(); });
    }
};

}  // namespace kyv
