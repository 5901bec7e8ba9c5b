#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

namespace kyv {

class PlayerSecret;

// The board's analytics events.
namespace LevelTracking {

// "completed_collection": a theme was finished.
KYV::AnalyticEvent CompleteCollection(const PlayerSecret& player, int orderId,
                                      const std::string& collectionId);
// "unlocked_collection": a theme got an open box.
KYV::AnalyticEvent UnlockCollection(const PlayerSecret& player, int orderId,
                                    const std::string& collectionId);

}  // namespace LevelTracking

// Hands the event to the analytics road.
void PushLevelEvent(const KYV::AnalyticEvent& event);

}  // namespace kyv
