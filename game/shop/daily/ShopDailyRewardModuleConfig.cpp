/*
 * Answers look-ups of daily gifts by id, countdown type or claim type through one shared linear
 * filter over the configured list.
 */
#include "game/shop/daily/ShopDailyRewardModuleConfig.h"

#include "game/core/config/ConfigRecordList.h"

namespace kyv {
namespace {

// Results keep the list's order and point into `gifts` itself, so they hold only while that vector
// is unchanged. No match gives an empty vector.
template <typename Field, typename Value>
std::vector<const ShopDailyRewardData*> Matching(const std::vector<ShopDailyRewardData>& gifts,
                                                 Field ShopDailyRewardData::*field, Value value) {
    std::vector<const ShopDailyRewardData*> matching;
    for (const ShopDailyRewardData& gift : gifts) {
        if (gift.*field == value) {
            matching.push_back(&gift);
        }
    }
    return matching;
}

}  // namespace

const ShopDailyRewardData* ShopDailyRewardModuleConfig::GetData(const std::string& id) const {
    const std::vector<const ShopDailyRewardData*> found =
        Matching(listDatas, &ShopDailyRewardData::id, id);
    return found.empty() ? nullptr : found.front();
}

std::vector<const ShopDailyRewardData*> ShopDailyRewardModuleConfig::GetDatasByCountdownType(
    ShopDailyRewardCountdownTypes type) const {
    return Matching(listDatas, &ShopDailyRewardData::countdownType, type);
}

std::vector<const ShopDailyRewardData*> ShopDailyRewardModuleConfig::GetDatasByClaimTypes(
    ShopDailyRewardClaimTypes type) const {
    return Matching(listDatas, &ShopDailyRewardData::claimType, type);
}

void ShopDailyRewardModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    // Pointers handed out by the look-ups must not be kept across a new read, since filling the
    // list can move its records.
    ReadRecordList(reader, "listDatas", listDatas);
}

}  // namespace kyv
