/*
 * Builds the analytics event for a deleted theme; it only returns the event, and sending is left
 * to the caller.
 */
#include "game/board/box/BoxTrackingEvents.h"

namespace KYV::TrackingEvent {

AnalyticEvent DeleteTheme(int deletedTime, int deleteOrder, const std::string& deleteId) {
    return std::move(AnalyticEvent("delete_theme")
                         .Add("deleted_time", deletedTime)
                         .Add("delete_order", deleteOrder)
                         .Add("delete_id", deleteId));
}

}  // namespace KYV::TrackingEvent
