#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/base/IData.h"
#include "game/core/utils/DateTime.h"

namespace kyv {

// The monetisation tuning record (defined with the player's save records).
struct MonetizeConfig;

// The feature flags and remotely tunable values. A new Game holds the built-in values
// below; at the start pass the A/B step replaces it with a new one carrying the presets
// and the local A/B results, and when the loading popup closes the remote step overwrites
// every flag the remote key table names. Read it from the Pool at each use.
class Game : public KYV::IData {
  public:
    bool isDebugReset = false;  // set by cheats: stops every later save of the run
    int emptyData = 0;
    int abVersion = 0;
    float timeDelayFullAds = 0.0f;  // seconds between two interstitials
    int levelVersion = 0;
    DateTime timeStartLevel{};  // local clock; minimum when never stamped
    DateTime timeEndLevel{};
    bool enableSpawnGiftBubble = true;
    bool enableClickSticker = false;
    bool enableFreeze = true;
    bool enableZoomInSticker = true;
    std::shared_ptr<MonetizeConfig> monetizeConfig;
    bool isHavePiggyBank = false;
    bool isHaveLevelChest = false;
    bool isHaveLevelChestV2 = false;
    bool isHaveStarChest = false;
    bool isHaveGamePass = false;
    bool increaseFreezeTime = false;
    bool reduceGiftBubble = false;
    bool enableRewardAdsEnergy = false;
    bool enableEffectFreeze = false;
    bool enableFreezeBooster = false;
    bool enableStickerScroll = false;
    bool enableUnFreeze = false;
    bool spawnDataV2 = false;
    bool enableLootBox = false;
    bool themeOrderV2 = false;
    bool enableRewardAdsSticker = false;
    bool enableSuperCharge = false;
    bool isHaveBomb = false;
    bool isOptimizeiOS = false;
    bool isHaveTrashBinUpgrade = false;
    bool moreQuickUnFreeze = false;

    // Store the current local date and time.
    void SetTimeStartLevel();
    void SetTimeEndLevel();
    // Whole seconds from the level's start to its end, truncated toward zero (negative when
    // the end is before the start).
    long long TimeFinishLevel() const;

    // The full type names of the modules whose gating flag is on, in field order.
    std::vector<std::string> AbTestModuleNames() const;
};

// A flag of Game that creates a module when it is on.
struct AbTestModuleFlag {
    const char* fieldName;
    bool Game::*flag;
    const char* moduleName;
};
const std::vector<AbTestModuleFlag>& AbTestModuleFlags();

}  // namespace kyv
