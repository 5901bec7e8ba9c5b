#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/json/Dictionary.h"
#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

class IAPModuleConfig;

// The last start of one timed offer (local-clock ticks) and whether it was bought.
struct OfferStartData {
    std::int64_t startTicks = 0;
    bool isBought = false;

    MJ_JSON_FIELDS(startTicks, isBought)
};

// The shop's record, saved under "_KYV.IAPModule": how often each product was granted and
// the last start of each timed offer. `listGrantedPurchases` holds the store's purchase
// tokens whose grant is in this record but which the store has not yet been told of; it is
// written in the same save as the grant, so a purchase the store delivers again after a
// crash is recognised and never granted twice.
class IAPSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.IAPModule";

    bool isInit = false;
    std::optional<json::Dictionary<int>> dictProductBuyCount;
    std::optional<json::Dictionary<OfferStartData>> dictProductOfferStart;
    std::vector<std::string> listGrantedPurchases;

    std::string Key() const override { return kKey; }
    void Init() override {
        if (!isInit) {
            isInit = true;
        }
    }
    void SetValue(const std::string& json);
    // Every catalogue product gets a count (0 when new); existing counts stay, those of
    // products no longer listed too.
    void Init(const IAPModuleConfig& config);

    void AddProductBuyCount(const std::string& productId, int count);
    // The stored count; an id not stored yet is stored with 0.
    int GetProductBuyCount(const std::string& productId);
    void StartProductOffer(const std::string& productId, std::int64_t nowTicks);
    void BuyProductOffer(const std::string& productId);
    std::int64_t GetProductOfferStartTicks(const std::string& productId);
    bool GetProductOfferBoughtState(const std::string& productId);
    bool HasOfferRecord(const std::string& productId);

    bool IsGrantedPurchase(const std::string& token) const;
    void AddGrantedPurchase(const std::string& token);
    void RemoveGrantedPurchase(const std::string& token);

    MJ_JSON_FIELDS(isInit, dictProductBuyCount, dictProductOfferStart, listGrantedPurchases)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;

  private:
    json::Dictionary<int>& BuyCounts();
    json::Dictionary<OfferStartData>& OfferStarts();
};

}  // namespace kyv
