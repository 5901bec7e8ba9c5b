#pragma once

#include <functional>
#include <string>

#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// Stands in for the shop's product view until the shop lands: a product id and the action
// run when its purchase succeeds.
class StandInIAPProductUI : public BaseUIBehaviour {
  public:
    std::string productId;
    std::function<void()> onBuySuccess;

    void SetOnSuccess(std::function<void()> action) { onBuySuccess = std::move(action); }
    // What the shop calls after a successful purchase of this product.
    void NotifyBuySuccess() {
        if (onBuySuccess) {
            onBuySuccess();
        }
    }
};

}  // namespace kyv
