/*
 * Turns a request for a coin effect into one CURRENCY_FLY event that carries the amount, both end
 * points and the completion callback.
 */
#include "game/ui/effects/UICurrencyEffect.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"

namespace kyv {

void UICurrencyEffect::PlayEffect(CurrencyTypes currencyType, int amount,
                                  std::function<void()> onComplete) {
    if (currencyType != CurrencyTypes::Coin) {
        eng::Log::ErrorF("UICurrencyEffect.PlayEffect: only coins fly from here, not currency {}",
                         static_cast<int>(currencyType));
        // `onComplete` is dropped uncalled on this path, so a caller must not wait for it after
        // passing another currency.
        return;
    }
    eng::Delegate<void()> complete;
    // Calling an empty std::function throws, so it is not wrapped and the delegate stays
    // default-constructed.
    if (onComplete) {
        complete = eng::Delegate<void()>(std::move(onComplete));
    }
    EventDispatcher::RaiseEvent(
        EventList::Currency::CURRENCY_FLY,
        EventList::Currency::CurrencyFlyData(CurrencyTypes::Coin, amount, startPos.Get(),
                                             goldEndPos.Get(), std::move(complete)));
}

}  // namespace kyv
