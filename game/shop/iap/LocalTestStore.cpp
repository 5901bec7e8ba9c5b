/*
 * Answers purchase requests from a queue in memory and keeps what it approved in a ledger file.
 * Purchase and RestorePending only queue; Update takes what an earlier frame queued, writes a new
 * purchase into the ledger and then calls the approved listener. Acknowledge takes the entry out
 * by its token, so a purchase nobody acknowledged is still in the file for the next
 * RestorePending. The ledger is read from the file for each change and written back whole; no copy
 * stays in memory.
 */
#include "game/shop/iap/LocalTestStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/TextFile.h"
#include "game/core/host/Controllers.h"
#include "game/core/json/JsonText.h"

namespace kyv {

IPurchaseProvider* FindPurchaseProvider() {
    return KYV::Controllers::FindByRole<IPurchaseProvider>();
}

// Registers under the concrete type, while FindPurchaseProvider asks for the interface, so the
// shop never names this class.
void LocalTestStore::LocateController() {
    KYV::Controllers::Add<LocalTestStore>(this);
}

void LocalTestStore::SetListeners(ApprovedListener onApproved, FailedListener onFailed) {
    onApproved_ = std::move(onApproved);
    onFailed_ = std::move(onFailed);
}

void LocalTestStore::Purchase(const std::string& productId) {
    eng::Log::Info("[IAP] local test store: purchase of " + productId + " requested");
    // The frame number holds the request back until a later Update, so no listener runs inside
    // this call. The id must not be empty: Update takes an empty id for a re-delivery.
    requests_.push_back({eng::Time::frameCount(), productId, {}});
}

void LocalTestStore::RestorePending() {
    for (const StorePurchase& purchase : ReadLedger().unacknowledged) {
        // With no product id, Update passes this purchase on under its old token and leaves the
        // ledger as it is.
        requests_.push_back({eng::Time::frameCount(), "", purchase});
    }
}

void LocalTestStore::Acknowledge(const std::string& token) {
    Ledger ledger = ReadLedger();
    // An unknown token erases nothing. nextToken is kept, so the number of an acknowledged
    // purchase is not given out again.
    std::erase_if(ledger.unacknowledged,
                  [&token](const StorePurchase& purchase) { return purchase.token == token; });
    WriteLedger(ledger);
    eng::Log::Info("[IAP] local test store: " + token + " acknowledged");
}

void LocalTestStore::Update() {
    // Requests of an earlier frame are answered now, in the order they were made.
    std::vector<Request> due;
    const std::int64_t frame = eng::Time::frameCount();
    for (auto it = requests_.begin(); it != requests_.end();) {
        // At frame 10 a request from frame 9 is due, and one made during frame 10 waits.
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    // The due requests have left requests_ before any listener runs, because a listener may call
    // Purchase, and growing the vector would invalidate the iterators of the loop above.
    for (Request& request : due) {
        StorePurchase purchase = std::move(request.purchase);
        if (!request.productId.empty()) {
            // Approved: the store keeps the purchase before anyone hears of it.
            Ledger ledger = ReadLedger();
            // A nextToken of 1 gives "local-1" and leaves 2 in the ledger for the next purchase.
            purchase = {"local-" + std::to_string(ledger.nextToken++), request.productId};
            ledger.unacknowledged.push_back(purchase);
            WriteLedger(ledger);
            eng::Log::Info("[IAP] local test store: " + purchase.token + " approved for " +
                           purchase.productId);
        }
        // Without a listener the answer is dropped, but the ledger entry stays for RestorePending.
        if (onApproved_) {
            onApproved_(purchase);
        }
    }
}

std::filesystem::path LocalTestStore::LedgerPath() const {
    return eng::ApplicationInfo::dataDirectory() / kLedgerFile;
}

LocalTestStore::Ledger LocalTestStore::ReadLedger() const {
    const std::optional<std::string> text = eng::ReadTextFile(LedgerPath());
    // No text counts as an empty ledger with nextToken at 1, and is not logged here.
    if (!text) {
        return {};
    }
    if (std::optional<Ledger> ledger = json::FromJsonText<Ledger>(*text)) {
        return *ledger;
    }
    eng::Log::Error("[IAP] local test store: ledger unreadable, starting empty");
    return {};
}

void LocalTestStore::WriteLedger(const Ledger& ledger) const {
    // A whole new file takes the old one's place, so the ledger is never half written.
    const std::filesystem::path path = LedgerPath();
    if (!eng::WriteTextFile(path, json::ToJsonText(ledger))) {
        eng::Log::Error("[IAP] local test store: cannot write " + path.string());
    }
}

void AddLocalTestStore(eng::Scene& scene, eng::GameObject& host) {
    scene.CreateGameObject("LocalTestStore", &host.transform()).AddComponent<LocalTestStore>();
}

}  // namespace kyv
