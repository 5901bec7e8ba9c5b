#include "game/shop/catalogue/IAPProductData.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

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

void IAPProductData::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("productId", productId);
    reader.Read("productName", productName);
    reader.Read("productDescription", productDescription);
    reader.Read("productPrice", productPrice);
    reader.Read("purchaseLimit", purchaseLimit);
    reader.Read("timeLimit", timeLimit);
    reader.Read("eventTracking", eventTracking);
    reader.Read("eventAttribution", eventAttribution);
    const nlohmann::json* rewards = reader.Find("listRewards");
    if (rewards == nullptr) {
        return;
    }
    if (!rewards->is_array()) {
        reader.LogWrongKind("listRewards");
        return;
    }
    listRewards.clear();
    for (const nlohmann::json& entry : *rewards) {
        if (!entry.is_object()) {
            reader.LogWrongKind("listRewards");
            continue;
        }
        const ConfigReader fields(entry, nullptr, reader.assetName());
        RewardData reward;
        int type = 0;
        fields.Read("id", reward.id);
        fields.Read("type", type);
        fields.Read("number", reward.number);
        fields.Read("time", reward.time);
        reward.type = ToRewardType(type);
        listRewards.push_back(std::move(reward));
    }
}

}  // namespace kyv
