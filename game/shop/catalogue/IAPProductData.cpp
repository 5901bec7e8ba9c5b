/*
 * Reads one authored shop product and the rewards it grants from the configuration. ReadRewardList
 * takes the key and the target list as arguments, so it can serve other configurations too.
 */
#include "game/shop/catalogue/IAPProductData.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

// Every value other than 1 and 2 counts as Number, including the 0 used when a record has no type.
RewardTypes ToRewardType(int value) {
    switch (value) {
        case 1:
            return RewardTypes::Time;
        case 2:
            return RewardTypes::Infinite;
        default:
            return RewardTypes::Number;
    }
}

}  // namespace

void ReadRewardList(const ConfigReader& reader, const char* key, std::vector<RewardData>& out) {
    // Gathered apart and moved over at the end, so `out` is replaced as a whole and not appended
    // to.
    std::vector<RewardData> read;
    const bool isList = reader.ForEachRecord(key, [&read](const ConfigReader& fields) {
        RewardData reward;
        int type = 0;
        fields.Read("id", reward.id);
        fields.Read("type", type);
        fields.Read("number", reward.number);
        fields.Read("time", reward.time);
        reward.type = ToRewardType(type);
        read.push_back(std::move(reward));
    });
    if (isList) {
        out = std::move(read);
    }
}

void IAPProductData::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("productId", productId);
    reader.Read("productName", productName);
    reader.Read("productDescription", productDescription);
    reader.Read("productPrice", productPrice);
    // A product without this key or timeLimit keeps the default -1: no purchase limit, always on.
    reader.Read("purchaseLimit", purchaseLimit);
    reader.Read("timeLimit", timeLimit);
    reader.Read("eventTracking", eventTracking);
    reader.Read("eventAttribution", eventAttribution);
    ReadRewardList(reader, "listRewards", listRewards);
}

}  // namespace kyv
