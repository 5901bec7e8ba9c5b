/*
 * Changes balances in the save record and announces each change with its old and new value. Gains
 * arrive directly or as an event that passes through GrantCurrency and comes back to AddCurrency;
 * spends go through ConsumeCurrency, which refuses what the balance can't cover, or through a
 * negative AddCurrency, which doesn't. Both kinds of spend raise the used and burned counters
 * together, and gem movements are also sent to analytics. SetCurrency bypasses counters and
 * analytics.
 */
#include "game/economy/currency/CurrencyModule.h"

#include "game/economy/boosters/cheats/CheatRows.h"

#include <cstdint>
#include <limits>

#include "game/core/events/EventDispatcher.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

using CurrencyEvents = EventList::Currency;

// Looks up without inserting, so reading a currency that has no entry gives 0 and leaves the saved
// map unchanged.
int ReadOr0(const CurrencySaveData::CurrencyMap& map, CurrencyTypes type) {
    auto it = map.find(type);
    return it == map.end() ? 0 : it->second;
}

// Balances are 32-bit in saved data: a sum beyond that range stops at its edge instead of
// wrapping round to the opposite sign.
int SaturatingAdd(int a, std::int64_t b) {
    // Added in 64 bits so the sum itself can't overflow: 2147483600 + 100 gives 2147483700, which
    // is then cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

}  // namespace

void CurrencyModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<CurrencySaveData>(CurrencySaveData::kKey);
    for (CurrencyTypes type : kAllCurrencies) {
        // Keeps a saved balance and adds 0 just where the entry is missing, so records saved
        // before a currency existed still load.
        _save->dictCurrencies.try_emplace(type, 0);
        // Announced as a change from 0, so listeners take over the loaded balance: a saved 100 is
        // sent as 0 to 100.
        RaiseUpdated(type, 0, _save->dictCurrencies[type]);
        _save->dictUsedCurrencies.try_emplace(type, 0);
        _save->dictBurnedCurrencies.try_emplace(type, 0);
    }
}

void CurrencyModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener<CurrencyPair>(this, CurrencyEvents::ADD_CURRENCY,
                                                    {this, &CurrencyModule::OnAddCurrency});
    EventDispatcher::RegisterListener<CurrencyEvents::ConsumeCurrencyData>(
        this, CurrencyEvents::CONSUME_CURRENCY, {this, &CurrencyModule::OnConsumeCurrency});
}

void CurrencyModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    std::vector<CheatRow> rows;
    // The "Add" rows go through the normal path and so touch counters and gem analytics; the "Set"
    // rows below only overwrite the balance.
    for (CurrencyTypes type : kAllCurrencies) {
        rows.push_back({std::string("Add ") + CurrencyName(type), 10,
                        [this, type](int amount) { AddCurrency(type, amount, "cheat"); }});
    }
    for (CurrencyTypes type : kAllCurrencies) {
        rows.push_back({std::string("Set ") + CurrencyName(type), 10,
                        [this, type](int amount) { SetCurrency(type, amount); }});
    }
    AddCheatRows(kTypeName, std::move(rows));
}

void CurrencyModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    // Names the same event and handler pairs as AddListeners; a listener added there needs its
    // counterpart here.
    EventDispatcher::UnregisterListener<CurrencyPair>(this, CurrencyEvents::ADD_CURRENCY,
                                                      {this, &CurrencyModule::OnAddCurrency});
    EventDispatcher::UnregisterListener<CurrencyEvents::ConsumeCurrencyData>(
        this, CurrencyEvents::CONSUME_CURRENCY, {this, &CurrencyModule::OnConsumeCurrency});
}

int CurrencyModule::GetCurrency(CurrencyTypes type) const {
    return ReadOr0(_save->dictCurrencies, type);
}

int CurrencyModule::GetUsedCurrency(CurrencyTypes type) const {
    return ReadOr0(_save->dictUsedCurrencies, type);
}

int CurrencyModule::GetBurnedCurrency(CurrencyTypes type) const {
    return ReadOr0(_save->dictBurnedCurrencies, type);
}

// Takes a positive amount. The two counters rise together here and part when SetUsedCurrency
// overwrites the used one.
void CurrencyModule::AddSpent(CurrencyTypes type, int amount) {
    int& used = _save->dictUsedCurrencies[type];
    used = SaturatingAdd(used, amount);
    int& burned = _save->dictBurnedCurrencies[type];
    burned = SaturatingAdd(burned, amount);
}

void CurrencyModule::AddCurrency(CurrencyTypes currencyType, int amount,
                                 const std::string& position) {
    // Creates a missing entry with 0. With a balance of 5 and an amount of -8 the balance becomes
    // -3, both counters rise by 8 and the event carries 5 and -3.
    int& balance = _save->dictCurrencies[currencyType];
    const int oldValue = balance;
    balance = SaturatingAdd(balance, amount);
    const int newValue = balance;
    // |amount| in 64 bits: the smallest int has no positive counterpart.
    const std::int64_t spent = -static_cast<std::int64_t>(amount);
    if (amount < 0) {
        // The smallest int gives 2147483648 here, one more than an int can hold, so it is cut to
        // 2147483647.
        AddSpent(currencyType,
                 static_cast<int>(std::min<std::int64_t>(spent, std::numeric_limits<int>::max())));
    }
    RaiseUpdated(currencyType, oldValue, newValue);
    if (currencyType != CurrencyTypes::Gem) {
        return;
    }
    // A gem change of 0 still raises the update event but sends nothing to analytics.
    if (amount > 0) {
        KYV::PushAnalyticEvent(KYV::TrackingEvent::EarnGem(amount, position));
    } else if (amount < 0) {
        KYV::PushAnalyticEvent(KYV::TrackingEvent::BurnGem(
            static_cast<int>(std::min<std::int64_t>(spent, std::numeric_limits<int>::max())),
            position));
    }
}

void CurrencyModule::AddCurrency(const CurrencyPair& data) {
    AddCurrency(data.type, data.value, data.position);
}

bool CurrencyModule::ConsumeCurrency(CurrencyTypes currencyType, int amount,
                                     const std::string& position) {
    const int oldValue = GetCurrency(currencyType);
    // A balance equal to the amount is enough: 30 pays 30 and leaves 0, while 31 is refused with
    // no event and no new map entry.
    if (oldValue < amount) {
        return false;
    }
    int& balance = _save->dictCurrencies[currencyType];
    // Negated in 64 bits, because the smallest int can't be negated as an int.
    balance = SaturatingAdd(balance, -static_cast<std::int64_t>(amount));
    if (amount > 0) {
        AddSpent(currencyType, amount);
    }
    RaiseUpdated(currencyType, oldValue, balance);
    if (currencyType == CurrencyTypes::Gem) {
        KYV::PushAnalyticEvent(KYV::TrackingEvent::BurnGem(amount, position));
    }
    return true;
}

bool CurrencyModule::ConsumeCurrency(const CurrencyPair& data) {
    return ConsumeCurrency(data.type, data.value, data.position);
}

// The energy module uses this for a new player's first fill, which therefore counts neither as a
// gain nor as a spend.
void CurrencyModule::SetCurrency(CurrencyTypes currencyType, int amount) {
    int& balance = _save->dictCurrencies[currencyType];
    const int oldValue = balance;
    balance = amount;
    RaiseUpdated(currencyType, oldValue, amount);
}

void CurrencyModule::SetCurrency(const CurrencyPair& data) {
    SetCurrency(data.type, data.value);
}

void CurrencyModule::SetUsedCurrency(CurrencyTypes currencyType, int amount) {
    _save->dictUsedCurrencies[currencyType] = amount;
}

void CurrencyModule::OnAddCurrency(const CurrencyPair& data) {
    // No fly is passed, so a gain that comes in by event moves the balance without raising a fly
    // event.
    GrantCurrency(data);  // the event is an adapter over the one grant
}

void CurrencyModule::OnConsumeCurrency(const CurrencyEvents::ConsumeCurrencyData& data) {
    const bool result = ConsumeCurrency(data.value);
    // The answer is optional and is given after the balance has changed, so the callback can
    // already read the new one.
    if (data.onResult) {
        data.onResult(result);
    }
}

// Raised even when both values are equal, and with the instant text style in every case.
void CurrencyModule::RaiseUpdated(CurrencyTypes type, int oldValue, int newValue) {
    EventDispatcher::RaiseEvent(
        CurrencyEvents::CURRENCY_UPDATED,
        CurrencyEvents::CurrencyUpdatedData(type, oldValue, newValue, TextAnimTypes::Instant));
}

}  // namespace kyv
