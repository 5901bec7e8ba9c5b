/*
 * Adds a gain to the wallet and then announces its icons, so the balance already holds the amount
 * when the fly starts.
 */
#include "game/economy/currency/CurrencyGrant.h"

#include <utility>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"

namespace kyv {

bool GrantCurrency(const CurrencyPair& grant, std::optional<CurrencyFly> fly) {
    auto* wallet = ModuleProvider::Get<CurrencyModule>();
    if (wallet == nullptr) {
        if (fly && fly->onComplete) {
            fly->onComplete();
        }
        return false;
    }
    wallet->AddCurrency(grant.type, grant.value, grant.position);
    if (fly) {
        // The completion is moved into the event, so from here the receiver of the event has to
        // run it.
        EventDispatcher::RaiseEvent(
            EventList::Currency::CURRENCY_FLY,
            EventList::Currency::CurrencyFlyData(grant.type, grant.value, fly->from, nullptr,
                                                 std::move(fly->onComplete)));
    }
    return true;
}

}  // namespace kyv
