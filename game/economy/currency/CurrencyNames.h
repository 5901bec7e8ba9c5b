#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// Every currency, in value order.
inline constexpr std::array<CurrencyTypes, 4> kAllCurrencies = {
    CurrencyTypes::Coin, CurrencyTypes::Energy, CurrencyTypes::Gem, CurrencyTypes::FreezeBooster};

// The member name of a currency, which is also its reward id and its key in saved data.
const char* CurrencyName(CurrencyTypes type);
// The currency of exactly that name (case-sensitive; numbers never match), or none.
std::optional<CurrencyTypes> CurrencyFromName(std::string_view name);

}  // namespace kyv
