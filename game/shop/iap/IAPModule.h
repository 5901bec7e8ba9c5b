#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/events/list/IAPEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/utils/TimeSpan.h"
#include "game/shop/catalogue/IAPModuleConfig.h"
#include "game/shop/catalogue/IAPProduct.h"
#include "game/shop/catalogue/IAPSaveData.h"
#include "game/shop/iap/IPurchaseProvider.h"

namespace kyv {

// The shop: the catalogue's run-time records, buy counts and purchase limits, the timed
// offers on the local calendar, and the grant of a bought product. A product view's buy
// request goes to the store (the purchase provider); once the store approves it the
// product is granted: the status popup, analytics, the buy count, every reward through
// RewardUtils::ClaimReward at the placement "iap", the views' success actions,
// "IAP.ON_BUY_SUCCESS" and a save. The store hears that the purchase is done only after
// that save is on disk; a purchase it hands over again (after a crash) is granted once.
class IAPModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.IAPModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return save_; }
    const std::shared_ptr<IAPSaveData>& saveData() const { return save_; }
    const IAPModuleConfig& ThisConfig() const { return *config_; }

    IAPProduct* GetProduct(const IAPProductData* productData) const;
    const std::vector<std::shared_ptr<IAPProductData>>& ListProductDatas() const {
        return config_->listProductDatas;
    }
    void AddProductBuyCount(const std::string& productId, int count);

    // Missing from the catalogue counts as reached.
    bool IsProductReachLimit(const std::string& productId) const;
    bool HasBoughtStarterPacks() const;
    bool IsProductOfferActive(const std::string& productId) const;
    bool HasStartOfferToday(const std::string& productId) const;
    bool HasBoughtToday(const std::string& productId) const;
    void StartOffer(const IAPProductData* productData);
    void BuyOffer(const IAPProductData* productData);
    TimeSpan GetOfferRemainingTime(const std::string& productId) const;
    // Whether every reward of the product has a module to receive it: a product of a
    // feature that is off is never shown nor sold.
    static bool IsProductAvailable(const IAPProductData& productData);
    // Whether a buy request for the product would go to the store now: in the catalogue,
    // available, within its limit, and its offer running.
    bool CanBuyProduct(const IAPProductData& productData) const;

    // The placement of the last buy request.
    IAPPositions iapPosition() const { return iapPosition_; }
    bool isPurchasePending() const { return pendingProduct_ != nullptr; }
    // Purchases granted whose save has not yet reached the disk.
    std::size_t awaitingAcknowledgement() const { return awaitingAcknowledgement_.size(); }

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void Update() override;

  private:
    using BuyProductData = EventList::IAP::BuyProductData;
    using RegisterProductEvent = EventList::IAP::RegisterProductEvent;

    void BuyProduct(const BuyProductData& payload);
    void RegisterProduct(const RegisterProductEvent& payload);
    void UnregisterProduct(const RegisterProductEvent& payload);
    void OnStoreApproved(const StorePurchase& purchase);
    void OnStoreFailed(const std::string& productId);
    void Grant(IAPProduct& product, IAPPositions position, const std::string& token);
    void AcknowledgeSavedPurchases();
    const IAPProductData* FindProduct(const std::string& productId) const;

    std::shared_ptr<IAPModuleConfig> config_ = std::make_shared<IAPModuleConfig>();
    std::shared_ptr<IAPSaveData> save_ = std::make_shared<IAPSaveData>();
    std::vector<std::pair<const IAPProductData*, std::unique_ptr<IAPProduct>>> dictProducts_;
    IAPPositions iapPosition_ = IAPPositions::None;
    bool started_ = false;
    // The request waiting for the store, and its placement.
    const IAPProductData* pendingProduct_ = nullptr;
    IAPPositions pendingPosition_ = IAPPositions::None;
    // Tokens granted, with the save count at their grant: acknowledged once a later save
    // has been committed.
    std::vector<std::pair<std::string, int>> awaitingAcknowledgement_;
};

}  // namespace kyv
