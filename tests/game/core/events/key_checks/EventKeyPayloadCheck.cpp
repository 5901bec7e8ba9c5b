// Built once per case by the key-check tests: CASE 0 uses every key overload as it is
// meant to be used and must build; every other case makes one mistake the keys exist to
// catch and must not build.

#include <string>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"

namespace kyv {

struct KeyCheckListener {
    void OnPair(const CurrencyPair&) {}
    void OnFocus(const bool&) {}
    void OnAny() {}
};

void UseKeys(KeyCheckListener& listener) {
    using Currency = EventList::Currency;
    const CurrencyPair pair{CurrencyTypes::Gem, 5, "check"};
#if CASE == 0
    EventDispatcher::RegisterListener(&listener, Currency::ADD_CURRENCY,
                                      {&listener, &KeyCheckListener::OnPair});
    EventDispatcher::RegisterListener(&listener, Currency::ADD_CURRENCY,
                                      {&listener, &KeyCheckListener::OnAny});
    EventDispatcher::RaiseEvent(&listener, Currency::ADD_CURRENCY, pair);
    EventDispatcher::RaiseEvent(Currency::ADD_CURRENCY, pair);
    EventDispatcher::RaiseEvent(&listener, EventList::SAVE_DATA);
    // The string path still takes any payload; a mismatch is logged at run time.
    EventDispatcher::RaiseEvent(&listener, std::string("Currency.ADD_CURRENCY"), 5);
#elif CASE == 1
    EventDispatcher::RaiseEvent(&listener, Currency::ADD_CURRENCY, 5);  // int, not a pair
#elif CASE == 2
    EventDispatcher::RaiseEvent(Currency::CURRENCY_FLY, pair);  // a pair, not fly data
#elif CASE == 3
    EventDispatcher::RegisterListener(&listener, EventList::UI::IS_FOCUS_GAMEPLAY,
                                      {&listener, &KeyCheckListener::OnPair});
#elif CASE == 4
    EventDispatcher::RegisterListener<CurrencyPair>(&listener, EventList::UI::IS_FOCUS_GAMEPLAY,
                                                    {&listener, &KeyCheckListener::OnPair});
#elif CASE == 5
    EventDispatcher::RaiseEvent(&listener, Currency::ADD_CURRENCY);  // its payload left out
#elif CASE == 6
    EventDispatcher::RaiseEvent(&listener, EventList::SAVE_DATA, pair);  // takes none
#elif CASE == 7
    EventDispatcher::UnregisterListener(&listener, EventList::UI::IS_FOCUS_GAMEPLAY,
                                        {&listener, &KeyCheckListener::OnPair});
#endif
}

}  // namespace kyv
