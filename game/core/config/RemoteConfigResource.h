#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/RemoteConfigData.h"

namespace kyv {

// The remote configuration keys the game reads, with their in-app defaults (held by the
// services configuration). `abConfig` carries the remote A/B version,
// `levelEnableShowFullAds` the ad gate's setting; every other entry overwrites the Game
// field of the same name when the loading popup closes.
class RemoteConfigResource : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(RemoteConfigResource, "_KYV.RemoteConfigResource")

    using Entry = std::shared_ptr<RemoteConfigData>;

    Entry abConfig;
    Entry timeDelayFullAds;
    Entry levelEnableShowFullAds;
    Entry isHavePiggyBank;
    Entry isHaveLevelChest;
    Entry isHaveLevelChestV2;
    Entry isHaveStarChest;
    Entry isHaveGamePass;
    Entry monetizeConfig;
    Entry increaseFreezeTime;
    Entry reduceGiftBubble;
    Entry enableRewardAdsEnergy;
    Entry enableEffectFreeze;
    Entry enableFreezeBooster;
    Entry enableStickerScroll;
    Entry enableUnFreeze;
    Entry spawnDataV2;
    Entry enableLootBox;
    Entry themeOrderV2;
    Entry enableRewardAdsSticker;
    Entry enableSuperCharge;
    Entry isHaveBomb;
    Entry isOptimizeiOS;
    Entry isHaveTrashBinUpgrade;
    Entry moreQuickUnFreeze;

    // The 25 field names, in field order, with their members.
    struct Field {
        const char* name;
        Entry RemoteConfigResource::*member;
    };
    static const std::vector<Field>& Fields();
    // The entry of a field by name, or nullptr.
    const RemoteConfigData* FindEntry(std::string_view fieldName) const;

    // The 25 entries in field order (an unset field gives an empty entry), built once and
    // kept; with `isNeedClear` the kept list is emptied and rebuilt.
    const std::vector<Entry>& GetAllListConfigData(bool isNeedClear);

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;

  private:
    std::vector<Entry> m_ListData;
};

}  // namespace kyv
