#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/economy/views/IAPProductUI.h"

namespace kyv {

// Stands in for the shop's product view until the shop lands. Without product data (the
// shop's product records do not exist yet) it logs "Product data of <name> is null", shows
// its stand-in name and price, and its buy button stays unbound; with product data it
// registers the product and buys it through the shop's events. `NotifyBuySuccess` plays
// the shop's call after a successful purchase.
class StandInProductUI : public IAPProductUI {
  public:
    // The product the view stands for, and what it shows while it has no product data.
    std::string standInId;
    std::string standInName;
    std::string standInPrice;

    void ForceInitAwake(const std::any& data) override;
    void OnBtnPurchaseClick() override;
    void OnSuccess(bool granted, IAPPositions position) override;
    void RegisterOnSuccess(std::function<void()> action) override;
    void RegisterOnBtnPurchaseClicked(std::function<void()> action) override;
    bool isPurchasing() const override { return isPurchasing_; }
    void NotifyBuySuccess();

  private:
    void OnFailed(bool failed, IAPPositions position);

    std::vector<std::function<void()>> onPurchaseSuccess_;
    std::vector<std::function<void()>> onBtnPurchaseClicked_;
    bool isPurchasing_ = false;
};

}  // namespace kyv
