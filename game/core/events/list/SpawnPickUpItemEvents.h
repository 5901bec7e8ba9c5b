#pragma once

#include "engine/math/Vector.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::SpawnSpecialItem {
    static constexpr const char* ON_MERGE_ITEM_SUCCESS = "SpawnSpecialItem.ON_MERGE_ITEM_SUCCESS";
    static constexpr const char* CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME =
        "SpawnSpecialItem.CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME";
    static constexpr const char* CHECK_SHOW_IAP_ON_POPUP_BUBBLE =
        "SpawnSpecialItem.CHECK_SHOW_IAP_ON_POPUP_BUBBLE";

    // `itemPos` is a world position.
    struct ItemPositionData {
        eng::Vec3 itemPos;

        explicit ItemPositionData(eng::Vec3 itemPos) : itemPos(itemPos) {}
    };
};

}  // namespace kyv
