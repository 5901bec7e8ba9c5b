/*
 * Grants a reward by passing it to the module or event that handles its id. ClaimReward offers the
 * reward to each claim method in turn, and each one checks the id itself and leaves a foreign one
 * alone. Receivers are looked up through ModuleProvider at the moment of the grant, so a role
 * nobody holds makes that claim do nothing. The remaining helpers classify ids and merge reward
 * lists.
 */
#include "game/economy/rewards/RewardUtils.h"

#include "engine/log/Log.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/economy/rewards/RewardTargets.h"

namespace kyv {

void RewardUtils::ClaimReward(const RewardData* rewardData, const std::string& position,
                              bool isFlyCurrency) {
    if (rewardData == nullptr) {
        eng::Log::Error("RewardData is null");
        return;
    }
    const RewardData& reward = *rewardData;
    // The results are not used and no claim ends the sequence; the id checks alone decide who
    // acts. A new kind of reward needs its own claim in this list.
    ClaimCurrencyReward(reward, position, isFlyCurrency);
    ClaimHelperReward(reward);
    ClaimNoAdsReward(reward);
    ClaimInfiniteLifeReward(reward);
    ClaimPiggyBankReward(reward);
    ClaimGamePassReward(reward);
    ClaimQuickFreezeReward(reward);
    ClaimSuperChargeReward(reward);
    ClaimTrashUpgradeReward(reward);
}

bool RewardUtils::ClaimCurrencyReward(const RewardData& rewardData, const std::string& position,
                                      bool isFlyCurrency) {
    bool isValid = false;
    const CurrencyTypes currency = ToCurrency(rewardData.id, isValid);
    if (!isValid) {
        return false;
    }
    // The amount comes from number whatever the reward's type is, so a currency reward has to
    // carry its amount there and not in time. An empty optional asks for no fly.
    GrantCurrency(CurrencyPair{currency, rewardData.number, position},
                  isFlyCurrency ? std::optional<CurrencyFly>(CurrencyFly{}) : std::nullopt);
    return true;
}

bool RewardUtils::ClaimHelperReward(const RewardData& rewardData) {
    bool isValid = false;
    const HelperTypes helper = ToHelper(rewardData.id, isValid);
    if (!isValid) {
        return false;
    }
    if (auto* helpers = ModuleProvider::GetByRole<IHelperRewards>()) {
        helpers->AddHelper(helper, rewardData.number);
    }
    // True means that the id names a helper, even if no module was there to receive it.
    return true;
}

void RewardUtils::ClaimNoAdsReward(const RewardData& rewardData) {
    if (rewardData.id != NO_ADS) {
        return;
    }
    if (auto* ads = ModuleProvider::GetByRole<INoAdsRewards>()) {
        ads->AddRewardNoAds(rewardData);
    }
}

void RewardUtils::ClaimInfiniteLifeReward(const RewardData& rewardData) {
    if (rewardData.id != INFINITE_LIFE) {
        return;
    }
    // Raised as an event, so this code needs no reference to the lives module and gets no answer
    // about whether anyone heard it.
    EventDispatcher::RaiseEvent(
        EventList::Life::REQUEST_ADD_INFINITE_LIFE,
        EventList::Life::RequestAddInfiniteLifeData(InfiniteLifeMinutes(rewardData)));
}

void RewardUtils::ClaimPiggyBankReward(const RewardData& rewardData) {
    if (rewardData.id != PIGGY_BANK) {
        return;
    }
    if (auto* piggyBank = ModuleProvider::GetByRole<IPiggyBankRewards>()) {
        piggyBank->ClaimReward();
    }
}

void RewardUtils::ClaimGamePassReward(const RewardData& rewardData) {
    if (!IsGamePassReward(rewardData.id)) {
        return;
    }
    if (auto* gamePass = ModuleProvider::GetByRole<IGamePassRewards>()) {
        // The whole id is passed on, prefix included, as in "GamePass_Premium".
        gamePass->ActivateTier(rewardData.id);
    }
}

void RewardUtils::ClaimQuickFreezeReward(const RewardData& rewardData) {
    if (rewardData.id != QUICK_FREEZE) {
        return;
    }
    if (auto* freeze = ModuleProvider::GetByRole<IQuickFreezeRewards>()) {
        freeze->ClaimReward(rewardData);
    }
}

void RewardUtils::ClaimSuperChargeReward(const RewardData& rewardData) {
    if (rewardData.id != SUPER_CHARGE) {
        return;
    }
    if (auto* energy = ModuleProvider::GetByRole<ISuperChargeRewards>()) {
        energy->ClaimSuperCharge(rewardData);
    }
}

void RewardUtils::ClaimTrashUpgradeReward(const RewardData& rewardData) {
    if (rewardData.id != TRASH_BIN) {
        return;
    }
    if (auto* trashBin = ModuleProvider::GetByRole<ITrashUpgradeRewards>()) {
        trashBin->ClaimTrashUpgradeReward(rewardData);
    }
}

void RewardUtils::TryCombineReward(std::vector<RewardData>& rewards, const RewardData& reward) {
    for (RewardData& entry : rewards) {
        // TryCombine does not report whether it added anything, so the match is tested here first.
        // Adding 5 gems to a list with 10 gems gives one entry of 15, while a Time and a Number
        // reward of the same id stay separate.
        if (entry.id == reward.id && entry.type == reward.type) {
            entry.TryCombine(reward);
            return;
        }
    }
    // No entry matched, so a copy is appended and the caller's reward stays independent of the
    // list.
    rewards.push_back(reward);
}

bool RewardUtils::IsGamePassReward(std::string_view id) {
    // "GamePass_Premium" splits at index 8 into "GamePass" and "Premium". An id without an
    // underscore, or with a second one as in "GamePass_A_B", is refused. The tier name itself is
    // not compared with a list.
    const std::size_t split = id.find('_');
    if (split == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = id.substr(split + 1);
    return id.substr(0, split) == "GamePass" && rest.find('_') == std::string_view::npos;
}

CurrencyTypes RewardUtils::ToCurrency(std::string_view id, bool& isValid) {
    const std::optional<CurrencyTypes> currency = CurrencyFromName(id);
    isValid = currency.has_value();
    // Coin is only a filler for an unknown name, so callers must look at isValid before using the
    // result.
    return currency.value_or(CurrencyTypes::Coin);
}

HelperTypes RewardUtils::ToHelper(std::string_view id, bool& isValid) {
    // "None" is the one helper name recognised; the returned value is the same either way, so
    // isValid alone tells the cases apart.
    isValid = id == "None";
    return HelperTypes::None;
}

int RewardUtils::InfiniteLifeMinutes(const RewardData& rewardData) {
    // A Time reward of 30 gives 30 minutes, while Infinite gives 0 even if its time field holds
    // something else. The number field is never read, so an amount stored there has no effect.
    return rewardData.type == RewardTypes::Infinite ? 0 : rewardData.time;
}

}  // namespace kyv
