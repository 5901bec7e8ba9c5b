#pragma once

#include <functional>
#include <string>

#include "game/core/json/JsonFields.h"

namespace kyv {

// One purchase the store approved: its token (unique in the store) and product.
struct StorePurchase {
    std::string token;
    std::string productId;

    MJ_JSON_FIELDS(token, productId)
};

// The seam between the shop and a store. A purchase request is answered on a later frame;
// an approved purchase stays with the store, and is handed over again at every launch,
// until the shop acknowledges it, which it does only once the grant is saved.
class IPurchaseProvider {
  public:
    using ApprovedListener = std::function<void(const StorePurchase&)>;
    using FailedListener = std::function<void(const std::string& productId)>;

    virtual ~IPurchaseProvider() = default;

    virtual void SetListeners(ApprovedListener onApproved, FailedListener onFailed) = 0;
    // Asks the store to sell the product.
    virtual void Purchase(const std::string& productId) = 0;
    // Hands every approved purchase not yet acknowledged to the listener again.
    virtual void RestorePending() = 0;
    // The purchase is granted and saved: the store forgets it.
    virtual void Acknowledge(const std::string& token) = 0;
};

// The controller taking the store role, or none.
IPurchaseProvider* FindPurchaseProvider();

}  // namespace kyv
