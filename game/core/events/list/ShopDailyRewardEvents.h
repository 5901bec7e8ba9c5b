/*
 * Declares one event key without payload, for the claim of a shop daily reward.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::ShopDailyReward {
    static constexpr EventKey<> ON_SHOP_DAILY_REWARD_CLAIMED{
        "ShopDailyReward.ON_SHOP_DAILY_REWARD_CLAIMED"};
};

}  // namespace kyv
