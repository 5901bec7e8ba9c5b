#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/events/shared/HelperTypes.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// The one place where every reward is granted. ClaimReward runs each handler in a fixed
// order with the same record; each acts only on its own ids, so a record reaches at most
// the handlers whose ids it carries. A grant is complete, every update event raised, when
// ClaimReward returns; it requests no save.
class RewardUtils {
  public:
    RewardUtils() = delete;

    // Reward ids beyond the currency and helper names.
    static constexpr const char* NO_ADS = "NoAds";
    static constexpr const char* INFINITE_LIFE = "InfiniteLife";
    static constexpr const char* PIGGY_BANK = "PiggyBank";
    static constexpr const char* QUICK_FREEZE = "QuickFreeze";
    static constexpr const char* SUPER_CHARGE = "SuperCharge";
    static constexpr const char* TRASH_BIN = "TrashBin";

    // `position` is the analytics placement (only the currency handler uses it);
    // `isFlyCurrency` asks for the currency fly effect. A null record logs
    // "RewardData is null" and grants nothing.
    static void ClaimReward(const RewardData* rewardData, const std::string& position,
                            bool isFlyCurrency);
    static void ClaimReward(const RewardData& rewardData, const std::string& position,
                            bool isFlyCurrency) {
        ClaimReward(&rewardData, position, isFlyCurrency);
    }

    // The handlers, in the order ClaimReward calls them.
    static bool ClaimCurrencyReward(const RewardData& rewardData, const std::string& position,
                                    bool isFlyCurrency);
    static bool ClaimHelperReward(const RewardData& rewardData);
    static void ClaimNoAdsReward(const RewardData& rewardData);
    static void ClaimInfiniteLifeReward(const RewardData& rewardData);
    static void ClaimPiggyBankReward(const RewardData& rewardData);
    static void ClaimGamePassReward(const RewardData& rewardData);
    static void ClaimQuickFreezeReward(const RewardData& rewardData);
    static void ClaimSuperChargeReward(const RewardData& rewardData);
    static void ClaimTrashUpgradeReward(const RewardData& rewardData);

    // Merges `reward` into the first entry of the same id and type, or appends it.
    static void TryCombineReward(std::vector<RewardData>& rewards, const RewardData& reward);

    // An id of two parts split at "_" whose first part is "GamePass".
    static bool IsGamePassReward(std::string_view id);

    // The member of the enumeration named exactly `id`; `isValid` false and the zero
    // value otherwise.
    static CurrencyTypes ToCurrency(std::string_view id, bool& isValid);
    static HelperTypes ToHelper(std::string_view id, bool& isValid);

    // The minutes the lives module is asked for: a Time reward's minutes, none for an
    // Infinite reward (it refills the lives to the cap and starts no period), and the `time`
    // field of a Number reward (normally 0).
    static int InfiniteLifeMinutes(const RewardData& rewardData);
};

}  // namespace kyv
