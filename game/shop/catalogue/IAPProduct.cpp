/*
 * Tells the views registered on a product record that it is ready or that a purchase was granted.
 * Both rounds walk a copy of their list, so an action removed during a round still runs in it and
 * one added waits for the next.
 */
#include "game/shop/catalogue/IAPProduct.h"

#include <algorithm>

namespace kyv {
namespace {

template <typename Action>
void RemoveFirst(std::vector<Action>& actions, const Action& action) {
    // Drops one match only: an action registered twice needs two removals, and an unknown one is
    // ignored.
    const auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end()) {
        actions.erase(found);
    }
}

}  // namespace

void IAPProduct::UnregisterOnInitIAPDone(const ReadyAction& action) {
    RemoveFirst(onInitIAPDone_, action);
}

void IAPProduct::UnregisterOnSuccess(const SuccessAction& action) {
    RemoveFirst(onSuccess_, action);
}

void IAPProduct::InvokeInitIAPDone() {
    // A copy: a view may register or unregister while it is handed the record.
    const std::vector<ReadyAction> actions = onInitIAPDone_;
    for (const ReadyAction& action : actions) {
        action(this);
    }
}

void IAPProduct::InvokeSuccess(IAPPositions position) {
    const std::vector<SuccessAction> actions = onSuccess_;
    for (const SuccessAction& action : actions) {
        action(true, position);
    }
}

}  // namespace kyv
