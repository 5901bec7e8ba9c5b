/*
 * Answers whether a reward would find a taker, without granting anything. It sorts the id into a
 * kind with the same RewardUtils helpers and constants as the grant, then asks the module provider
 * for that kind's receiver. A kind added to RewardUtils::ClaimReward needs a branch here too, or
 * it is reported as having none.
 */
#include "game/economy/rewards/RewardReceivers.h"

#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/rewards/RewardTargets.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv {

bool HasRewardReceiver(const RewardData& rewardData) {
    const std::string& id = rewardData.id;
    bool isValid = false;
    // Only isValid matters here; the returned currency is a fallback when the id names none.
    RewardUtils::ToCurrency(id, isValid);
    if (isValid) {
        return ModuleProvider::Get<CurrencyModule>() != nullptr;
    }
    // ToHelper overwrites isValid, so the currency result must be used before this call.
    RewardUtils::ToHelper(id, isValid);
    if (isValid) {
        return ModuleProvider::GetByRole<IHelperRewards>() != nullptr;
    }
    if (id == RewardUtils::NO_ADS) {
        return ModuleProvider::GetByRole<INoAdsRewards>() != nullptr;
    }
    if (id == RewardUtils::INFINITE_LIFE) {
        return true;  // the lives module hears the grant as an event
    }
    if (id == RewardUtils::PIGGY_BANK) {
        return ModuleProvider::GetByRole<IPiggyBankRewards>() != nullptr;
    }
    if (RewardUtils::IsGamePassReward(id)) {
        return ModuleProvider::GetByRole<IGamePassRewards>() != nullptr;
    }
    if (id == RewardUtils::QUICK_FREEZE) {
        return ModuleProvider::GetByRole<IQuickFreezeRewards>() != nullptr;
    }
    if (id == RewardUtils::SUPER_CHARGE) {
        return ModuleProvider::GetByRole<ISuperChargeRewards>() != nullptr;
    }
    if (id == RewardUtils::TRASH_BIN) {
        return ModuleProvider::GetByRole<ITrashUpgradeRewards>() != nullptr;
    }
    return false;
}

}  // namespace kyv
