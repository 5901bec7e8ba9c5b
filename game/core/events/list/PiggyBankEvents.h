#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::PiggyBank {
    struct UpdatePiggyBankData;

    static constexpr EventKey<UpdatePiggyBankData> UPDATE_PIGGY_BANK{"PiggyBank.UPDATE_PIGGY_BANK"};

    // `currentTierData` is a tier asset of the piggy bank configuration (not owned here),
    // or none when the tier number matches no tier.
    struct UpdatePiggyBankData {
        int currentCoin;
        int currentTier;
        int currentStep;
        const PiggyBankTierData* currentTierData;

        UpdatePiggyBankData(int currentCoin, int currentTier, int currentStep,
                            const PiggyBankTierData* currentTierData)
            : currentCoin(currentCoin),
              currentTier(currentTier),
              currentStep(currentStep),
              currentTierData(currentTierData) {}
    };
};

}  // namespace kyv
