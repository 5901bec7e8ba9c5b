#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

namespace KYV::TrackingEvent {

// "delete_theme" with "deleted_time", "delete_order" and "delete_id": a theme box removed on
// the trash field.
AnalyticEvent DeleteTheme(int deletedTime, int deleteOrder, const std::string& deleteId);

}  // namespace KYV::TrackingEvent
