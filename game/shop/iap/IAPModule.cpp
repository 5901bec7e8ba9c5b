/*
 * Sells catalogue products through the store, pays their rewards and records what was granted.
 * BuyProduct checks a request and makes it the one pending purchase; the store answers through
 * OnStoreApproved, which leads to Grant, or OnStoreFailed. A granted token then waits in
 * `awaitingAcknowledgement_` until Update sees a later save, so a crash before that brings the
 * purchase back instead of losing it. Init, InitSaveData and InitStart must run in this order, as
 * each uses what the previous one set up. Timed offers use the same save record but have their own
 * calls, StartOffer and BuyOffer.
 */
#include "game/shop/iap/IAPModule.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/rewards/RewardReceivers.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/persistence/save/DataController.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/shop/iap/PopupIAPStatus.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"

namespace kyv {
namespace {

using IAP = EventList::IAP;

std::int64_t EndTicks(std::int64_t startTicks, int minutes) {
    return TimeUtils::AddMinutes(startTicks, minutes);
}

// Compares calendar dates, not a span of 24 hours: 23:50 and 00:10 the next morning are different
// days.
bool IsSameLocalDate(std::int64_t ticks, DateTime day) {
    return TimeUtils::ToDateTime(ticks).Date() == day.Date();
}

}  // namespace

void IAPModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<IAPModuleConfig>(config)) {
        config_ = std::move(typed);
    }
    BaseModule::Init(std::move(config));
    // The keys are raw pointers to records the configuration owns, so the list must be rebuilt
    // whenever `config_` is replaced. IAPProduct pointers obtained earlier end here.
    dictProducts_.clear();
    for (const auto& product : config_->listProductDatas) {
        // Skips empty entries and a record listed twice. Identity is the record's address, not its
        // product id.
        if (product && GetProduct(product.get()) == nullptr) {
            dictProducts_.emplace_back(product.get(), std::make_unique<IAPProduct>(product.get()));
        }
    }
}

void IAPModule::InitSaveData() {
    BaseModule::InitSaveData();
    save_ = BaseModule::GetSaveData<IAPSaveData>(IAPSaveData::kKey);
    // Two overloads with separate work: this one adds missing product counts, the next marks the
    // record as initialised.
    save_->Init(*config_);
    save_->Init();
}

void IAPModule::InitStart() {
    BaseModule::InitStart();
    // From here on RegisterProduct calls a view's init callback itself, as the loop below runs
    // only once per start.
    started_ = true;
    if (save_->dictProductOfferStart) {
        // The ids are collected first because a listener of the event may start or buy an offer,
        // which would change the dictionary during the walk.
        std::vector<std::string> running;
        for (const auto& [productId, start] : *save_->dictProductOfferStart) {
            if (IsProductOfferActive(productId)) {
                running.push_back(productId);
            }
        }
        for (const std::string& productId : running) {
            EventDispatcher::RaiseEvent(this, IAP::ON_OFFER_START,
                                        IAP::OnOfferStartData(productId));
        }
    }
    // Every view registered so far gets its record now; later ones at registration.
    for (const auto& [data, product] : dictProducts_) {
        product->InvokeInitIAPDone();
    }
    if (IPurchaseProvider* store = FindPurchaseProvider()) {
        // The store keeps these callbacks and may outlive the module; the weak reference turns a
        // late answer into a no-op.
        eng::WeakRef<IAPModule> self(this);
        // Must come before RestorePending, whose purchases are delivered through these listeners.
        store->SetListeners(
            [self](const StorePurchase& purchase) {
                if (IAPModule* module = self.Get()) {
                    module->OnStoreApproved(purchase);
                }
            },
            [self](const std::string& productId) {
                if (IAPModule* module = self.Get()) {
                    module->OnStoreFailed(productId);
                }
            });
        // Purchases approved in an earlier run and not yet acknowledged come again.
        store->RestorePending();
    }
}

void IAPModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener<BuyProductData>(this, IAP::BUY_PRODUCT,
                                                      {this, &IAPModule::BuyProduct});
    EventDispatcher::RegisterListener<RegisterProductEvent>(this, IAP::REGISTER_PRODUCT,
                                                            {this, &IAPModule::RegisterProduct});
    EventDispatcher::RegisterListener<RegisterProductEvent>(this, IAP::UNREGISTER_PRODUCT,
                                                            {this, &IAPModule::UnregisterProduct});
}

void IAPModule::RemoveListeners() {
    EventDispatcher::UnregisterListener<BuyProductData>(this, IAP::BUY_PRODUCT,
                                                        {this, &IAPModule::BuyProduct});
    EventDispatcher::UnregisterListener<RegisterProductEvent>(this, IAP::REGISTER_PRODUCT,
                                                              {this, &IAPModule::RegisterProduct});
    EventDispatcher::UnregisterListener<RegisterProductEvent>(
        this, IAP::UNREGISTER_PRODUCT, {this, &IAPModule::UnregisterProduct});
    BaseModule::RemoveListeners();
}

IAPProduct* IAPModule::GetProduct(const IAPProductData* productData) const {
    // Matches by address, so a copy of a record is not found. Null entries are never stored, which
    // makes a null argument return nullptr.
    for (const auto& [data, product] : dictProducts_) {
        if (data == productData) {
            return product.get();
        }
    }
    return nullptr;
}

const IAPProductData* IAPModule::FindProduct(const std::string& productId) const {
    return config_->GetProductById(productId);
}

void IAPModule::RegisterProduct(const RegisterProductEvent& payload) {
    IAPProduct* product = GetProduct(payload.productData);
    if (product == nullptr) {
        eng::Log::Error("[IAP] Cannot find product " +
                        (payload.productData != nullptr ? payload.productData->productId : ""));
        return;
    }
    product->RegisterOnInitIAPDone(payload.onInitIAPDone);
    product->RegisterOnSuccess(payload.onSuccess);
    // A view that registers after InitStart missed the general call and gets its record here.
    if (started_ && payload.onInitIAPDone) {
        payload.onInitIAPDone(product);
    }
}

void IAPModule::UnregisterProduct(const RegisterProductEvent& payload) {
    IAPProduct* product = GetProduct(payload.productData);
    if (product == nullptr) {
        eng::Log::Error("[IAP] Cannot find product " +
                        (payload.productData != nullptr ? payload.productData->productId : ""));
        return;
    }
    product->UnregisterOnInitIAPDone(payload.onInitIAPDone);
    product->UnregisterOnSuccess(payload.onSuccess);
}

bool IAPModule::IsProductAvailable(const IAPProductData& productData) {
    // A single reward without a receiver makes the product unavailable, so a purchase is never
    // paid in part. A product with no rewards counts as available.
    return std::all_of(productData.listRewards.begin(), productData.listRewards.end(),
                       [](const RewardData& reward) { return HasRewardReceiver(reward); });
}

bool IAPModule::CanBuyProduct(const IAPProductData& productData) const {
    // The look-up comes first because an unknown id would pass the offer check, which treats it as
    // having no time limit.
    return FindProduct(productData.productId) != nullptr && IsProductAvailable(productData) &&
           !IsProductReachLimit(productData.productId) &&
           IsProductOfferActive(productData.productId);
}

void IAPModule::BuyProduct(const BuyProductData& payload) {
    // Set even when the request is refused below; `pendingPosition_` changes only for a purchase
    // that goes to the store.
    iapPosition_ = payload.position;
    const std::string productId =
        payload.productData != nullptr ? payload.productData->productId : "";
    // Goes through the id to reach the catalogue's own record, because GetProduct compares
    // addresses and the payload may hold a copy.
    const IAPProductData* data = FindProduct(productId);
    if (data == nullptr) {
        eng::Log::Error("[IAP] Cannot find product data " + productId);
        return;
    }
    IAPProduct* product = GetProduct(data);
    if (product == nullptr) {
        eng::Log::Error("[IAP] Cannot find product " + productId);
        return;
    }
    // A product past its limit, an offer that is over, or one whose feature is off is not
    // sold, whatever view asked.
    if (!CanBuyProduct(*data)) {
        eng::Log::Warning("[IAP] Product " + productId + " cannot be bought now");
        return;
    }
    IPurchaseProvider* store = FindPurchaseProvider();
    if (store == nullptr) {
        eng::Log::Error("[IAP] No store to buy " + productId);
        return;
    }
    // Only one purchase can wait at a time, since a single pending product and position tie the
    // store's answer to the view that asked.
    if (pendingProduct_ != nullptr) {
        eng::Log::Warning("[IAP] A purchase is already waiting for the store");
        return;
    }
    // Set before the store is called, so an answer that arrives within the Purchase call already
    // finds it.
    pendingProduct_ = data;
    pendingPosition_ = payload.position;
    // The fake-loading popup blocks input until the store answers.
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupFakeLoading>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    store->Purchase(productId);
}

void IAPModule::OnStoreFailed(const std::string& productId) {
    eng::Log::Warning("[IAP] Purchase of " + productId + " failed");
    // Ends whichever purchase is pending; the id serves only the log. Nothing was granted yet, so
    // nothing has to be undone.
    pendingProduct_ = nullptr;
    if (auto* ui = UI()) {
        ui->DismissPopup<PopupFakeLoading>(true, ScreenGroupTypes::Base);
    }
}

void IAPModule::OnStoreApproved(const StorePurchase& purchase) {
    // Stays None for an approval nobody is waiting for, such as a purchase restored from an
    // earlier run. Such an approval also leaves another pending purchase and its popup alone.
    IAPPositions position = IAPPositions::None;
    if (pendingProduct_ != nullptr && pendingProduct_->productId == purchase.productId) {
        position = pendingPosition_;
        pendingProduct_ = nullptr;
        if (auto* ui = UI()) {
            ui->DismissPopup<PopupFakeLoading>(true, ScreenGroupTypes::Base);
        }
    }
    if (save_->IsGrantedPurchase(purchase.token)) {
        // Granted and saved in an earlier run; only the store was not told.
        eng::Log::Info("[IAP] " + purchase.token + " was granted before");
        // Any save count from 0 up is above -1, so the next Update can acknowledge this token
        // without waiting for a new save.
        awaitingAcknowledgement_.emplace_back(purchase.token, -1);
        return;
    }
    const IAPProductData* data = FindProduct(purchase.productId);
    IAPProduct* product = GetProduct(data);
    // Covers an unknown id as well, since a null record finds no product. Nothing is granted and
    // the token is not queued for acknowledgement.
    if (product == nullptr) {
        eng::Log::Error("[IAP] Cannot find product " + purchase.productId);
        return;
    }
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupIAPStatus>(true, ShowActions::None, PurchaseStatus::Success,
                                      ScreenGroupTypes::Base);
    }
    Grant(*product, position, purchase.token);
}

void IAPModule::Grant(IAPProduct& product, IAPPositions position, const std::string& token) {
    const IAPProductData& data = *product.data;
    eng::Log::Info("[IAP] Grant " + data.productId);
    KYV::PushAnalyticEvent(data.eventAttribution);
    // Counted before the success callbacks, so a view that checks the purchase limit in them sees
    // the new count.
    save_->AddProductBuyCount(data.productId, 1);
    for (const RewardData& reward : data.listRewards) {
        RewardUtils::ClaimReward(reward, "iap", true);
    }
    product.InvokeSuccess(position);
    EventDispatcher::RaiseEvent(this, IAP::ON_BUY_SUCCESS);
    // A grant without a token has nothing to acknowledge and is only saved.
    if (!token.empty()) {
        // Written in the same save as the grant: a re-delivery after a crash is recognised.
        save_->AddGrantedPurchase(token);
        const auto* controller = KYV::Controllers::Get<KYV::DataController>();
        // Remembers how many saves had run at the grant. With 7 here, the token waits until the
        // count reaches 8.
        awaitingAcknowledgement_.emplace_back(token,
                                              controller != nullptr ? controller->SaveCount() : -1);
    }
    // Raised last, so the count, the rewards and the token are all in place when the save is asked
    // for.
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

void IAPModule::Update() {
    BaseModule::Update();
    AcknowledgeSavedPurchases();
}

void IAPModule::AcknowledgeSavedPurchases() {
    // Runs on every update, so the usual case of nothing waiting leaves at once.
    if (awaitingAcknowledgement_.empty()) {
        return;
    }
    auto* data = KYV::Controllers::Get<KYV::DataController>();
    IPurchaseProvider* store = FindPurchaseProvider();
    // The queue is kept and tried again on the next update.
    if (data == nullptr || store == nullptr) {
        return;
    }
    // A grant is acknowledged once a save after it has run and is on disk.
    std::vector<std::string> saved;
    for (const auto& [token, saveCount] : awaitingAcknowledgement_) {
        if (data->SaveCount() > saveCount) {
            saved.push_back(token);
        }
    }
    if (saved.empty()) {
        return;
    }
    // A counted save may still be on its way to disk. Acknowledging earlier could lose the
    // purchase in a crash, as the store would no longer deliver it; the wait is reached only when
    // a token is ready.
    data->WaitForSaves();
    for (const std::string& token : saved) {
        store->Acknowledge(token);
        // Dropped only after the store was told: a crash between the two leaves the token
        // recorded, and a new delivery is recognised.
        save_->RemoveGrantedPurchase(token);
        // Removes every entry of the token, as a repeated delivery can queue it twice. The loop
        // walks `saved`, so shrinking the queue is no problem.
        std::erase_if(awaitingAcknowledgement_,
                      [&token](const auto& entry) { return entry.first == token; });
    }
    // Stores the shortened token list.
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

void IAPModule::AddProductBuyCount(const std::string& productId, int count) {
    save_->AddProductBuyCount(productId, count);
}

bool IAPModule::IsProductReachLimit(const std::string& productId) const {
    const IAPProductData* data = FindProduct(productId);
    if (data == nullptr) {
        // An unknown product counts as used up, so it cannot be sold.
        return true;
    }
    // A limit of 0 or less means unlimited. With a limit of 3, a count of 2 still sells and a
    // count of 3 does not.
    return data->purchaseLimit > 0 && save_->GetProductBuyCount(productId) >= data->purchaseLimit;
}

bool IAPModule::HasBoughtStarterPacks() const {
    return std::any_of(config_->listStarterPackDatas.begin(), config_->listStarterPackDatas.end(),
                       [this](const std::shared_ptr<IAPProductData>& pack) {
                           return pack && save_->GetProductBuyCount(pack->productId) > 0;
                       });
}

bool IAPModule::IsProductOfferActive(const std::string& productId) const {
    const IAPProductData* data = FindProduct(productId);
    if (data == nullptr || data->timeLimit <= 0) {
        // A product without a time limit is always active, which lets CanBuyProduct treat both
        // kinds alike.
        return true;
    }
    // The end itself is excluded: a 90-minute offer started at 10:00 is over at exactly 11:30.
    // Buying it ends it at once.
    return !save_->GetProductOfferBoughtState(productId) &&
           TimeUtils::NowTicks() <
               EndTicks(save_->GetProductOfferStartTicks(productId), data->timeLimit);
}

bool IAPModule::HasStartOfferToday(const std::string& productId) const {
    const IAPProductData* data = FindProduct(productId);
    if (data == nullptr || data->timeLimit <= 0 || !save_->HasOfferRecord(productId)) {
        return false;
    }
    return IsSameLocalDate(save_->GetProductOfferStartTicks(productId), TimeUtils::TodayDate());
}

bool IAPModule::HasBoughtToday(const std::string& productId) const {
    // The day is that of the start, not of the purchase: an offer started at 23:50 and bought at
    // 00:05 does not count as bought today.
    return HasStartOfferToday(productId) && save_->GetProductOfferBoughtState(productId);
}

void IAPModule::StartOffer(const IAPProductData* productData) {
    if (productData == nullptr || productData->timeLimit <= 0) {
        return;
    }
    const std::string& productId = productData->productId;
    // An offer starts at most once per local date and never while it runs. A 60-minute offer
    // started at 23:30 can start again at 00:30, because the date has changed.
    if (IsProductOfferActive(productId) || HasStartOfferToday(productId) ||
        HasBoughtToday(productId)) {
        return;
    }
    save_->StartProductOffer(productId, TimeUtils::NowTicks());
    EventDispatcher::RaiseEvent(this, IAP::ON_OFFER_START, IAP::OnOfferStartData(productId));
}

void IAPModule::BuyOffer(const IAPProductData* productData) {
    if (productData == nullptr) {
        return;
    }
    // Marks only the offer; the buy count and the rewards are handled by Grant.
    save_->BuyProductOffer(productData->productId);
    EventDispatcher::RaiseEvent(this, IAP::ON_BUY_OFFER,
                                IAP::OnOfferBuyData(productData->productId));
}

TimeSpan IAPModule::GetOfferRemainingTime(const std::string& productId) const {
    const IAPProductData* data = FindProduct(productId);
    if (data == nullptr || data->timeLimit <= 0) {
        // Zero here means that there is no timer, not that the offer is over; IsProductOfferActive
        // tells the two apart.
        return TimeSpan::Zero();
    }
    // The bought mark is not consulted, so an offer bought early still reports the time left until
    // its planned end.
    return TimeUtils::Diff(TimeUtils::NowTicks(),
                           EndTicks(save_->GetProductOfferStartTicks(productId), data->timeLimit));
}

}  // namespace kyv
