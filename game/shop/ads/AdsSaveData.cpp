/*
 * Turns the no-ads state into JSON text and back, and works out what is left of a timed period.
 */
#include "game/shop/ads/AdsSaveData.h"

#include "game/core/json/JsonText.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {

std::string AdsSaveData::GetValue() const {
    return json::ToJsonText(*this);
}

void AdsSaveData::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    // noAdsDuration is not reset: with isNoAds false, neither the infinite nor the countdown test
    // looks at it.
    isNoAds = false;
    lastLevelShowNoAdsPromotion = 0;
    lastActivateNoAdsTicks = TimeUtils::NowTicks();
}

void AdsSaveData::SetValue(const std::string& json) {
    // Text that does not parse leaves all fields as they were. A new saved field needs a line here
    // as well as in MJ_JSON_FIELDS.
    if (std::optional<AdsSaveData> read = json::FromJsonText<AdsSaveData>(json)) {
        isInit = read->isInit;
        isNoAds = read->isNoAds;
        noAdsDuration = read->noAdsDuration;
        lastActivateNoAdsTicks = read->lastActivateNoAdsTicks;
        lastLevelShowNoAdsPromotion = read->lastLevelShowNoAdsPromotion;
    }
}

TimeSpan AdsSaveData::RemainingTime() const {
    // A 30-minute period started 40 minutes ago gives -10 minutes. Meaningful for a timed period
    // only: a duration of -1 puts the end a minute before the start.
    return TimeUtils::Diff(TimeUtils::NowTicks(),
                           TimeUtils::AddMinutes(lastActivateNoAdsTicks, noAdsDuration));
}

}  // namespace kyv
