#pragma once

#include "game/services/analytics/TrackingSources.h"

namespace kyv {

// What the game field and the analytics events ask of the board's level (the level
// controller takes it): whether it is won, and its newest unlocked theme box.
class IBoardResultState : public KYV::IBoardTrackingState {};

}  // namespace kyv
