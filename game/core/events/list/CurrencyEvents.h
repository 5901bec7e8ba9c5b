/*
 * Carries currency changes in both directions: requests to add or consume an amount, and reports
 * of a changed balance or of an amount to show flying. Consuming is the one request with an
 * answer, which travels back through a delegate inside the payload rather than through another
 * event. The records take their arguments by value and move the pair and the delegates into place.
 */
#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/CurrencyPair.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/events/shared/PayloadForwards.h"
#include "game/core/events/shared/TextAnimTypes.h"

namespace kyv {

struct EventList::Currency {
    struct ConsumeCurrencyData;
    struct CurrencyFlyData;
    struct CurrencyUpdatedData;

    // Uses CurrencyPair itself as the payload, with no reply delegate, so the raiser gets no
    // answer through this event.
    static constexpr EventKey<CurrencyPair> ADD_CURRENCY{"Currency.ADD_CURRENCY"};
    static constexpr EventKey<ConsumeCurrencyData> CONSUME_CURRENCY{"Currency.CONSUME_CURRENCY"};
    static constexpr EventKey<CurrencyUpdatedData> CURRENCY_UPDATED{"Currency.CURRENCY_UPDATED"};
    static constexpr EventKey<CurrencyFlyData> CURRENCY_FLY{"Currency.CURRENCY_FLY"};

    // The handler answers through `onResult` (possibly empty) whether the amount was paid.
    struct ConsumeCurrencyData {
        CurrencyPair value;
        eng::Delegate<void(bool)> onResult;

        ConsumeCurrencyData(CurrencyPair value, eng::Delegate<void(bool)> onResult)
            : value(std::move(value)), onResult(std::move(onResult)) {}
    };

    struct CurrencyUpdatedData {
        CurrencyTypes type;
        TextAnimTypes animType;
        int oldValue;
        int newValue;

        // The constructor takes the values before `animType`, although the members are declared
        // the other way round. With old 10 and new 25 the change is new minus old, a gain of 15.
        CurrencyUpdatedData(CurrencyTypes type, int oldValue, int newValue, TextAnimTypes animType)
            : type(type), animType(animType), oldValue(oldValue), newValue(newValue) {}
    };

    // `startPos` and `endPos` are scene nodes (not owned here), or none.
    struct CurrencyFlyData {
        CurrencyTypes type;
        int amount;
        eng::Transform* startPos;
        eng::Transform* endPos;
        eng::Delegate<void()> onComplete;

        // Everything after `amount` may be left out, so a receiver must cope with null nodes and
        // an empty `onComplete`.
        CurrencyFlyData(CurrencyTypes type, int amount, eng::Transform* startPos = nullptr,
                        eng::Transform* endPos = nullptr, eng::Delegate<void()> onComplete = {})
            : type(type),
              amount(amount),
              startPos(startPos),
              endPos(endPos),
              onComplete(std::move(onComplete)) {}
    };
};

}  // namespace kyv
