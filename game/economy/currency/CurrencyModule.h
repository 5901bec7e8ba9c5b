#pragma once

#include "game/services/analytics/TrackingSources.h"

#include <memory>
#include <string>

#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/currency/CurrencySaveData.h"
#include "game/persistence/import/ImportTargets.h"

namespace kyv {

// The player's wallet: one balance per currency with the used and burned counters beside
// it. Every balance change goes through it and is announced with
// "Currency.CURRENCY_UPDATED"; gem gains and spends are reported to analytics. It also
// takes the one-time import's currency role, so the earlier app's energy and gems land here.
class CurrencyModule : public BaseModule,
                       public ISaveableModule,
                       public KYV::ICurrencyImportTarget,
                       public KYV::ITrackingWallet {
  public:
    static constexpr const char* kTypeName = "_KYV.CurrencyModule";

    int GetCurrency(CurrencyTypes type) const override;
    int GetUsedCurrency(CurrencyTypes type) const;
    int GetBurnedCurrency(CurrencyTypes type) const override;

    // Adds a signed amount (no clamp); a negative amount counts as spent.
    void AddCurrency(CurrencyTypes currencyType, int amount, const std::string& position);
    void AddCurrency(const CurrencyPair& data);
    // Spends the amount when the balance suffices; false leaves everything unchanged.
    bool ConsumeCurrency(const CurrencyPair& data);
    bool ConsumeCurrency(CurrencyTypes currencyType, int amount, const std::string& position);
    // Overwrites a balance; the counters and analytics are not touched.
    void SetCurrency(CurrencyTypes currencyType, int amount) override;
    void SetCurrency(const CurrencyPair& data);
    // Overwrites the used counter, without an event.
    void SetUsedCurrency(CurrencyTypes currencyType, int amount);

    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<CurrencySaveData>& saveData() const { return _save; }

  protected:
    void AddListeners() override;
    void RemoveListeners() override;
    // Debug menu rows: "Add <currency>" and "Set <currency>" for every currency.
    void AddCheatcode() override;

  private:
    void OnAddCurrency(const CurrencyPair& data);
    void OnConsumeCurrency(const EventList::Currency::ConsumeCurrencyData& data);
    void RaiseUpdated(CurrencyTypes type, int oldValue, int newValue);
    void AddSpent(CurrencyTypes type, int amount);

    std::shared_ptr<CurrencySaveData> _save = std::make_shared<CurrencySaveData>();
};

}  // namespace kyv
