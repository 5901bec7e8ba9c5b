#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/events/shared/IAPPositions.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/ui/grid/GridCell.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace kyv {

class IAPProduct;
class IAPProductData;

// The shop's product view: one buy button bound to one product and one placement. It shows
// the product's name and price, registers with the shop when the UI wakes it and asks the
// shop to buy the product when its button is clicked. The shop runs its success action for
// every granted purchase of the product; the view reacts only to purchases made at its own
// placement, and reports the purchase when it was the one clicked. Popups that offer shop
// products hold these views and add actions for a granted purchase or a click.
class IAPProductUI : public GridCell, public IForceInitAwakeUI {
  public:
    using ActionToken = int;

    const IAPProductData* productData = nullptr;  // the catalogue's asset, not owned
    IAPPositions productPosition = IAPPositions::None;
    eng::WeakRef<eng::Text> txtProductName;
    eng::WeakRef<eng::Button> btnPurchase;
    eng::WeakRef<eng::Text> txtPrice;
    eng::WeakRef<RewardGroupUI> groupRewards;

    // "$" and the price's shortest text: 4.99 reads $4.99, 5 reads $5.
    static std::string PriceText(float price);

    void ForceInitAwake(const std::any& data) override;
    // The shop's record of the product, handed over once it is ready.
    virtual void OnInitIAPDone(IAPProduct* product);
    virtual void OnBtnPurchaseClick();
    // Run by the shop for every granted purchase of the product, with its placement.
    virtual void OnSuccess(bool granted, IAPPositions position);

    // Runs `action` after each granted purchase made at this view's placement.
    ActionToken RegisterOnSuccess(std::function<void()> action);
    void UnregisterOnSuccess(ActionToken token);
    // Runs `action` after each click on the buy button.
    ActionToken RegisterOnBtnPurchaseClicked(std::function<void()> action);
    void UnregisterOnBtnPurchaseClicked(ActionToken token);

    // Hides the view when no module would receive one of the product's rewards (a feature
    // that is off): such a product is never offered. Runs once the boot has made the
    // flag-gated modules.
    void RefreshAvailability();

    bool isPurchasing() const { return isPurchasing_; }
    IAPProduct* product() const { return product_; }

  protected:
    // Actions a view runs on one of its moments, each under the token it was added with.
    struct Action {
        ActionToken token;
        std::function<void()> run;
    };
    ActionToken AddAction(std::vector<Action>& actions, std::function<void()> action);
    static void RemoveAction(std::vector<Action>& actions, ActionToken token);
    static void Run(const std::vector<Action>& actions);

    void RemoveListeners() override;
    void RaiseRegisterProduct(const char* eventName);

  private:
    std::vector<Action> onPurchaseSuccess_;
    std::vector<Action> onBtnPurchaseClicked_;
    ActionToken nextToken_ = 1;
    IAPProduct* product_ = nullptr;
    bool isPurchasing_ = false;
};

}  // namespace kyv
