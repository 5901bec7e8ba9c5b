/*
 * Chooses between the two payouts and thresholds by the Game's reduceGiftBubble flag, read on each
 * call; a Game must be in the Pool.
 */
#include "game/board/pickups/PickupLevel.h"

#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {
namespace {

bool ReduceGiftBubble() {
    return Pool::Get<Game>()->reduceGiftBubble;
}

}  // namespace

int SpecialLevel::Reward() const {
    return ReduceGiftBubble() ? popRewardV2 : popReward;
}

int SpawnConfig::Point() const {
    return ReduceGiftBubble() ? pointV2 : point;
}

}  // namespace kyv
