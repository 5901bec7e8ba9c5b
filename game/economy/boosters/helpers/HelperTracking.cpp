/*
 * Builds the helper items' three analytics events and returns them unsent, so pushing them is up
 * to the caller. The counts are parameters, nothing here reads the save data, and the item type
 * passes through HelperTypeLowerName in each builder, which keeps its spelling the same across the
 * events.
 */
#include "game/economy/boosters/helpers/HelperTracking.h"

#include <utility>

#include "game/economy/boosters/helpers/HelperTypeNames.h"

namespace KYV::TrackingEvent {

AnalyticEvent UseItem(kyv::HelperTypes type) {
    return std::move(AnalyticEvent("use_item").Add("item_type", kyv::HelperTypeLowerName(type)));
}

AnalyticEvent TotalUseItem(kyv::HelperTypes type, int lifetimeUsed, int levelUsed) {
    return std::move(AnalyticEvent("total_use_item")
                         .Add("item_type", kyv::HelperTypeLowerName(type))
                         .Add("lifetime_number_used", lifetimeUsed)
                         .Add("level_number_used", levelUsed));
}

AnalyticEvent BuyItem(kyv::HelperTypes type, int buyCount) {
    return std::move(AnalyticEvent("buy_item")
                         .Add("item_type", kyv::HelperTypeLowerName(type))
                         .Add("number_use", buyCount));
}

}  // namespace KYV::TrackingEvent
