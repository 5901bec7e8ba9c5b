#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/events/shared/IAPPositions.h"
#include "game/shop/catalogue/IAPProductData.h"

namespace kyv {

// The shop's run-time record of one catalogue product: the actions of the views that show
// it, handed the record once it is ready and the placement of each granted purchase.
class IAPProduct {
  public:
    using ReadyAction = eng::Delegate<void(IAPProduct*)>;
    using SuccessAction = eng::Delegate<void(bool, IAPPositions)>;

    explicit IAPProduct(const IAPProductData* data) : data(data) {}

    const IAPProductData* data;  // the catalogue's asset, not owned

    const std::string& ProductId() const { return data->productId; }

    void RegisterOnInitIAPDone(ReadyAction action) { onInitIAPDone_.push_back(std::move(action)); }
    void UnregisterOnInitIAPDone(const ReadyAction& action);
    void RegisterOnSuccess(SuccessAction action) { onSuccess_.push_back(std::move(action)); }
    void UnregisterOnSuccess(const SuccessAction& action);

    // Hands the record to every registered view.
    void InvokeInitIAPDone();
    // Runs the views' success actions for a purchase made at `position`, in registration
    // order.
    void InvokeSuccess(IAPPositions position);
    std::size_t successActionCount() const { return onSuccess_.size(); }

  private:
    std::vector<ReadyAction> onInitIAPDone_;
    std::vector<SuccessAction> onSuccess_;
};

}  // namespace kyv
