#pragma once

#include <functional>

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

// The shop's product view: one buy button bound to one product and one placement. Popups
// that offer shop products hold their views by this role: they listen for a granted
// purchase or a click on the buy button and show or hide the view.
class IAPProductUI : public GridCell, public IForceInitAwakeUI {
  public:
    const IAPProductData* productData = nullptr;  // not owned
    IAPPositions productPosition = IAPPositions::None;
    eng::WeakRef<eng::Text> txtProductName;
    eng::WeakRef<eng::Button> btnPurchase;
    eng::WeakRef<eng::Text> txtPrice;
    eng::WeakRef<RewardGroupUI> groupRewards;

    virtual void OnBtnPurchaseClick() = 0;
    virtual void OnSuccess(bool granted, IAPPositions position) = 0;
    // Runs `action` after each successful purchase of the view's product.
    virtual void RegisterOnSuccess(std::function<void()> action) = 0;
    // Runs `action` after each click on the buy button.
    virtual void RegisterOnBtnPurchaseClicked(std::function<void()> action) = 0;
    virtual bool isPurchasing() const = 0;
};

}  // namespace kyv
