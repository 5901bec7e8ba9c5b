#pragma once

#include <map>
#include <string>

#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The wallet's record: each currency's balance (may be negative), the amount spent since
// the board's special-item spawner last reset it, and the amount spent in total. Saved as
// {"dictCurrencies":{"Coin":0,"Energy":100,"Gem":0,"FreezeBooster":0},
//  "dictUsedCurrencies":{...},"dictBurnedCurrencies":{...},"Key":"_KYV.CurrencyModule"}.
class CurrencySaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.CurrencyModule";
    using CurrencyMap = std::map<CurrencyTypes, int>;

    CurrencyMap dictCurrencies;
    CurrencyMap dictUsedCurrencies;
    CurrencyMap dictBurnedCurrencies;

    std::string Key() const override { return kKey; }
    // Adds a zero entry for every currency missing from the three maps.
    void Init() override;
    // Takes the maps of saved JSON; unknown currency names are skipped, unreadable JSON is
    // logged and leaves the maps empty.
    void SetValue(const std::string& json);

    // The currency's name in saved data ("Coin", "Energy", "Gem", "FreezeBooster").
    static const char* CurrencyName(CurrencyTypes type);

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
