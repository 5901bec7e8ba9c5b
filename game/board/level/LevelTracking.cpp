/*
 * Builds the two collection events through one shared helper, so both carry the same three
 * parameters, and hands events on for sending.
 */
#include "game/board/level/LevelTracking.h"

#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace kyv {
namespace {

KYV::AnalyticEvent CollectionEvent(const char* name, const PlayerSecret& player, int orderId,
                                   const std::string& collectionId) {
    KYV::AnalyticEvent event(name);
    // Here "unlocked_collection" is a parameter holding the player's count at the moment of the
    // call; UnlockCollection uses the same text as its event name. Raise the count first if the
    // event should include it.
    event.Add("unlocked_collection", player.unlockedCollection)
        .Add("order_id", orderId)
        .Add("collection_id", collectionId);
    return event;
}

}  // namespace

namespace LevelTracking {

KYV::AnalyticEvent CompleteCollection(const PlayerSecret& player, int orderId,
                                      const std::string& collectionId) {
    return CollectionEvent("completed_collection", player, orderId, collectionId);
}

KYV::AnalyticEvent UnlockCollection(const PlayerSecret& player, int orderId,
                                    const std::string& collectionId) {
    return CollectionEvent("unlocked_collection", player, orderId, collectionId);
}

}  // namespace LevelTracking

void PushLevelEvent(const KYV::AnalyticEvent& event) {
    KYV::PushAnalyticEvent(event);
}

}  // namespace kyv
