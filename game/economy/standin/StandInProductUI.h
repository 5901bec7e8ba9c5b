#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/events/shared/IAPPositions.h"
#include "game/core/events/shared/PayloadForwards.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/ui/grid/GridCell.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace kyv {

// Stands in for the shop's product view until the shop lands: the same fields and
// operations, reached by the popups that show shop products. Without product data (the
// shop's product records do not exist yet) it logs "Product data of <name> is null", shows
// its stand-in name and price, and its buy button stays unbound; with product data it
// registers the product and buys it through the shop's events.
class StandInProductUI : public GridCell, public IForceInitAwakeUI {
  public:
    const IAPProductData* productData = nullptr;  // not owned
    IAPPositions productPosition = IAPPositions::None;
    eng::WeakRef<eng::Text> txtProductName;
    eng::WeakRef<eng::Button> btnPurchase;
    eng::WeakRef<eng::Text> txtPrice;
    eng::WeakRef<RewardGroupUI> groupRewards;
    // What the view shows while it has no product data.
    std::string standInName;
    std::string standInPrice;

    void ForceInitAwake(const std::any& data) override;
    virtual void OnBtnPurchaseClick();
    virtual void OnSuccess(bool granted, IAPPositions position);

    void RegisterOnSuccess(std::function<void()> action);
    void RegisterOnBtnPurchaseClicked(std::function<void()> action);
    bool isPurchasing() const { return isPurchasing_; }

  private:
    void OnFailed(bool failed, IAPPositions position);

    std::vector<std::function<void()>> onPurchaseSuccess_;
    std::vector<std::function<void()>> onBtnPurchaseClicked_;
    bool isPurchasing_ = false;
};

}  // namespace kyv
