/*
 * Translates between currencies and their names, with the switch as the single source. The reverse
 * search walks kAllCurrencies, so a new currency needs an entry in both.
 */
#include "game/economy/currency/CurrencyNames.h"

namespace kyv {

const char* CurrencyName(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Coin:
            return "Coin";
        case CurrencyTypes::Energy:
            return "Energy";
        case CurrencyTypes::Gem:
            return "Gem";
        case CurrencyTypes::FreezeBooster:
            return "FreezeBooster";
    }
    // A value outside the enumeration gets an empty name.
    return "";
}

std::optional<CurrencyTypes> CurrencyFromName(std::string_view name) {
    for (CurrencyTypes type : kAllCurrencies) {
        if (name == CurrencyName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace kyv
