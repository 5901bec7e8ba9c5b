#pragma once

#include <cstdint>
#include <string>

#include "game/core/events/shared/TimeSpan.h"
#include "game/core/json/JsonFields.h"
#include "game/core/modules/ModuleContracts.h"

namespace kyv {

// The no-ads state: off, timed (`noAdsDuration` minutes from `lastActivateNoAdsTicks`) or
// infinite (`noAdsDuration` -1), and the player level of the last automatic promotion.
// Saved as the JSON of its fields under "_KYV.AdsModule".
class AdsSaveData : public ISaveData {
  public:
    static constexpr const char* kKey = "_KYV.AdsModule";

    bool isInit = false;
    bool isNoAds = false;
    int noAdsDuration = 0;
    std::int64_t lastActivateNoAdsTicks = 0;
    int lastLevelShowNoAdsPromotion = 0;

    std::string Key() const override { return kKey; }
    std::string GetValue() const override;
    // A record never initialised starts off, its period start now; a loaded one stays.
    void Init() override;
    void SetValue(const std::string& json);
    void SetLastLevelShowNoAdsPromotion(int level) { lastLevelShowNoAdsPromotion = level; }

    bool IsInfiniteNoAds() const { return isNoAds && noAdsDuration < 0; }
    bool IsCountdownNoAds() const { return isNoAds && noAdsDuration > 0; }
    // The period's end less now: negative once the end has passed.
    TimeSpan RemainingTime() const;

    MJ_JSON_FIELDS(isInit, isNoAds, noAdsDuration, lastActivateNoAdsTicks,
                   lastLevelShowNoAdsPromotion)
};

}  // namespace kyv
