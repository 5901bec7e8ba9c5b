/*
 * Builds the analytics events for a watched reward and for an in-app purchase. Both start from
 * UserState, which reads the wallet, the player record and the no-ads time at the moment of the
 * call, and then append their own parameters. The events are only returned; sending them is up to
 * the caller.
 */
#include "game/shop/analytics/ShopTracking.h"

#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"

namespace KYV::TrackingEvent {
namespace {

// A source that is not available counts as zero, so the event has the same keys in every case. A
// "gem" of 0 can therefore mean an empty wallet or no wallet module.
AnalyticEvent UserState(const std::string& name) {
    AnalyticEvent event(name);
    const auto* wallet = kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    // Looked up by role, so this code needs only the INoAdsRemaining interface and not the class
    // that implements it.
    const auto* ads = kyv::ModuleProvider::GetByRole<kyv::INoAdsRemaining>();
    const auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    auto balance = [wallet](kyv::CurrencyTypes type) {
        return wallet != nullptr ? wallet->GetCurrency(type) : 0;
    };
    auto burned = [wallet](kyv::CurrencyTypes type) {
        return wallet != nullptr ? wallet->GetBurnedCurrency(type) : 0;
    };
    event.Add("gem", balance(kyv::CurrencyTypes::Gem))
        .Add("energy", balance(kyv::CurrencyTypes::Energy))
        .Add("completed_collection", player != nullptr ? player->decoratedCollectionCount : 0)
        .Add("burned_gem", burned(kyv::CurrencyTypes::Gem))
        .Add("burned_energy", burned(kyv::CurrencyTypes::Energy))
        .Add("no_ads", ads != nullptr ? ads->GetNoAdsRemainingTimeInMinutes() : 0.0f);
    return event;
}

}  // namespace

AnalyticEvent WatchReward(int watchRewardTime, const std::string& rewardPosition) {
    // Add returns a reference to the temporary event, so without std::move the result would be
    // copied. The move completes before the temporary is destroyed at the end of the return
    // statement.
    return std::move(UserState("watch_reward")
                         .Add("watch_reward_time", watchRewardTime)
                         .Add("reward_position", rewardPosition));
}

AnalyticEvent BuyIAPPackage(const std::string& packId, const std::string& position, bool result,
                            const std::string& userType) {
    return std::move(UserState("purchase_iap")
                         .Add("iap_pack", packId)
                         .Add("position", position)
                         .Add("buy_result", result)
                         .Add("user_type", userType));
}

}  // namespace KYV::TrackingEvent
