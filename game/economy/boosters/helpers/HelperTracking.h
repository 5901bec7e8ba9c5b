#pragma once

#include "game/core/events/shared/HelperTypes.h"
#include "game/services/analytics/AnalyticEvent.h"

// The analytics events of the helper items, with their exact names and parameter keys.
namespace KYV::TrackingEvent {

// "use_item" with "item_type".
AnalyticEvent UseItem(kyv::HelperTypes type);
// "total_use_item" with "item_type", "lifetime_number_used" and "level_number_used".
AnalyticEvent TotalUseItem(kyv::HelperTypes type, int lifetimeUsed, int levelUsed);
// "buy_item" with "item_type" and "number_use".
AnalyticEvent BuyItem(kyv::HelperTypes type, int buyCount);

}  // namespace KYV::TrackingEvent
