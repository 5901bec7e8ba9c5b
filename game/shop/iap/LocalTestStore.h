#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/json/JsonFields.h"
#include "game/shop/iap/IPurchaseProvider.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace kyv {

// The desktop's store. There is no store on a desktop, so this local test store approves
// every request itself, on the frame after it was made. Like a real store it keeps what it
// approved in a ledger of its own (a file in the data folder, replaced whole on each
// change) and hands an approved purchase over again at each launch until it is
// acknowledged.
class LocalTestStore : public KYV::KyvBaseBehaviour,
                       public KYV::IController,
                       public IPurchaseProvider {
  public:
    static constexpr const char* kLedgerFile = "local_test_store.json";

    struct Ledger {
        int nextToken = 1;
        std::vector<StorePurchase> unacknowledged;

        MJ_JSON_FIELDS(nextToken, unacknowledged)
    };

    void LocateController() override;
    void SetListeners(ApprovedListener onApproved, FailedListener onFailed) override;
    void Purchase(const std::string& productId) override;
    void RestorePending() override;
    void Acknowledge(const std::string& token) override;

    // The ledger as stored now.
    Ledger ReadLedger() const;
    std::filesystem::path LedgerPath() const;
    std::size_t waitingRequests() const { return requests_.size(); }

  protected:
    void Update() override;

  private:
    struct Request {
        std::int64_t frame;
        std::string productId;  // empty: a re-delivery of `purchase`
        StorePurchase purchase;
    };
    void WriteLedger(const Ledger& ledger) const;

    ApprovedListener onApproved_;
    FailedListener onFailed_;
    std::vector<Request> requests_;
};

}  // namespace kyv

namespace kyv {

// Adds the desktop's store under the controller host's node.
void AddLocalTestStore(eng::Scene& scene, eng::GameObject& host);

}  // namespace kyv
