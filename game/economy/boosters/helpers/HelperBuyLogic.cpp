/*
 * Carries out one helper purchase as a chain of checks, each with its own result, so that coins
 * are taken only when the helpers can be delivered. The order is button, helper module, balance,
 * payment, delivery and then the analytics report.
 */
#include "game/economy/boosters/helpers/HelperBuyLogic.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {

HelperBuyResult BuyHelper(const HelperConfigData& data, bool hasButton) {
    if (!hasButton) {
        return HelperBuyResult::NoButton;
    }
    auto* helpers = ModuleProvider::Get<HelperModule>();
    auto* wallet = ModuleProvider::Get<CurrencyModule>();
    if (helpers == nullptr) {
        return HelperBuyResult::NotCharged;
    }
    // A missing wallet is treated like an empty one and also asks for the shop.
    if (wallet == nullptr || wallet->GetCurrency(CurrencyTypes::Coin) < data.price) {
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SHOP_IAP_INGAME);
        return HelperBuyResult::NotEnoughCoins;
    }
    // Payment comes before delivery, so a refused charge adds no helpers.
    if (!wallet->ConsumeCurrency(CurrencyTypes::Coin, data.price, "buy_helper")) {
        return HelperBuyResult::NotCharged;
    }
    helpers->AddHelper(data.helperType, data.countPerBuy);
    KYV::PushAnalyticEvent(
        kyv::BuyItem(data.helperType, helpers->Save()->GetHelperBuyCount(data.helperType)));
    return HelperBuyResult::Bought;
}

}  // namespace kyv
