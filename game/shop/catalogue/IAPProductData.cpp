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

void ReadRewardList(const ConfigReader& reader, const char* key, std::vector<RewardData>& out) {
    const nlohmann::json* rewards = reader.Find(key);
    if (rewards == nullptr) {
        return;
    }
    if (!rewards->is_array()) {
        reader.LogWrongKind(key);
        return;
    }
    out.clear();
    for (const nlohmann::json& entry : *rewards) {
        if (!entry.is_object()) {
            reader.LogWrongKind(key);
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
        out.push_back(std::move(reward));
    }
}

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
    ReadRewardList(reader, "listRewards", listRewards);
}

}  // namespace kyv
