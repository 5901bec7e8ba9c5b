#pragma once

#include "game/core/events/shared/CurrencyTypes.h"
#include "game/economy/records/RewardData.h"

namespace KYV {

// What the one-time import sets in the modules that own the values: the currency module's
// balances, and the ads module's no-ads state. The modules implement these roles.

class ICurrencyImportTarget {
  public:
    virtual ~ICurrencyImportTarget() = default;
    // Sets the stored count of the currency as it is and reports the change.
    virtual void SetCurrency(kyv::CurrencyTypes currencyType, int amount) = 0;
};

class INoAdsImportTarget {
  public:
    virtual ~INoAdsImportTarget() = default;
    virtual void SetActiveNoAds(bool isNoAds, bool isForce) = 0;
    virtual void AddRewardNoAds(const kyv::RewardData& data) = 0;
};

}  // namespace KYV
