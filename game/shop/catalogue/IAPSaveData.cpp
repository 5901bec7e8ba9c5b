/*
 * Keeps the shop's buy counts, offer starts and granted store tokens, and carries them to and from
 * JSON. The two dictionaries are optional and are reached through BuyCounts and OfferStarts, which
 * create them on first use, so a record read without them still works. The token list behaves as a
 * set: it is scanned before an insert.
 */
#include "game/shop/catalogue/IAPSaveData.h"

#include <algorithm>

#include "game/core/json/JsonText.h"
#include "game/shop/catalogue/IAPModuleConfig.h"

namespace kyv {

void IAPSaveData::SetValue(const std::string& json) {
    // Text that does not parse leaves the current record untouched. A new saved field must be
    // moved here too, or loading drops it.
    if (std::optional<IAPSaveData> read = json::FromJsonText<IAPSaveData>(json)) {
        isInit = read->isInit;
        dictProductBuyCount = std::move(read->dictProductBuyCount);
        dictProductOfferStart = std::move(read->dictProductOfferStart);
        listGrantedPurchases = std::move(read->listGrantedPurchases);
    }
}

nlohmann::ordered_json IAPSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

json::Dictionary<int>& IAPSaveData::BuyCounts() {
    if (!dictProductBuyCount) {
        dictProductBuyCount.emplace();
    }
    return *dictProductBuyCount;
}

json::Dictionary<OfferStartData>& IAPSaveData::OfferStarts() {
    if (!dictProductOfferStart) {
        dictProductOfferStart.emplace();
    }
    return *dictProductOfferStart;
}

void IAPSaveData::Init(const IAPModuleConfig& config) {
    json::Dictionary<int>& counts = BuyCounts();
    for (const auto& product : config.listProductDatas) {
        if (product) {
            counts.emplace(product->productId, 0);
        }
    }
    // Called only for its side effect: the offer dictionary exists from here on.
    OfferStarts();
}

void IAPSaveData::AddProductBuyCount(const std::string& productId, int count) {
    json::Dictionary<int>& counts = BuyCounts();
    // An insert never overwrites: adding 2 stores 2 for a new id, while a stored 3 becomes 5.
    auto [entry, inserted] = counts.emplace(productId, count);
    if (!inserted) {
        entry->second += count;
    }
}

int IAPSaveData::GetProductBuyCount(const std::string& productId) {
    return BuyCounts().emplace(productId, 0).first->second;
}

void IAPSaveData::StartProductOffer(const std::string& productId, std::int64_t nowTicks) {
    // Replaces the whole entry, so a restarted offer also loses its bought mark.
    OfferStarts()[productId] = OfferStartData{nowTicks, false};
}

void IAPSaveData::BuyProductOffer(const std::string& productId) {
    OfferStarts()[productId].isBought = true;
}

std::int64_t IAPSaveData::GetProductOfferStartTicks(const std::string& productId) {
    const auto& starts = OfferStarts();
    const auto found = starts.find(productId);
    // An id without a start gives 0, which the module's end-time sum turns into an offer long
    // over.
    return found != starts.end() ? found->second.startTicks : 0;
}

bool IAPSaveData::GetProductOfferBoughtState(const std::string& productId) {
    const auto& starts = OfferStarts();
    const auto found = starts.find(productId);
    return found != starts.end() && found->second.isBought;
}

bool IAPSaveData::HasOfferRecord(const std::string& productId) {
    return OfferStarts().contains(productId);
}

bool IAPSaveData::IsGrantedPurchase(const std::string& token) const {
    return std::find(listGrantedPurchases.begin(), listGrantedPurchases.end(), token) !=
           listGrantedPurchases.end();
}

void IAPSaveData::AddGrantedPurchase(const std::string& token) {
    if (!IsGrantedPurchase(token)) {
        listGrantedPurchases.push_back(token);
    }
}

void IAPSaveData::RemoveGrantedPurchase(const std::string& token) {
    listGrantedPurchases.erase(
        std::remove(listGrantedPurchases.begin(), listGrantedPurchases.end(), token),
        listGrantedPurchases.end());
}

}  // namespace kyv
