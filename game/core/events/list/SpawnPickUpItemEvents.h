/*
 * Declares the event keys around special items: two carry a world position and one carries
 * nothing.
 */
#pragma once

#include "engine/math/Vector.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::SpawnSpecialItem {
    // Declared ahead because the keys below name the payload type before its definition.
    struct ItemPositionData;

    static constexpr EventKey<ItemPositionData> ON_MERGE_ITEM_SUCCESS{
        "SpawnSpecialItem.ON_MERGE_ITEM_SUCCESS"};
    static constexpr EventKey<ItemPositionData> CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME{
        "SpawnSpecialItem.CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME"};
    static constexpr EventKey<> CHECK_SHOW_IAP_ON_POPUP_BUBBLE{
        "SpawnSpecialItem.CHECK_SHOW_IAP_ON_POPUP_BUBBLE"};

    // `itemPos` is a world position.
    struct ItemPositionData {
        eng::Vec3 itemPos;

        // Explicit, so a bare Vec3 does not turn into a payload unnoticed.
        explicit ItemPositionData(eng::Vec3 itemPos) : itemPos(itemPos) {}
    };
};

}  // namespace kyv
