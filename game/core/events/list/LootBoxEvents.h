#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::LootBox {
    struct GetBoxConfigData;

    static constexpr EventKey<GetBoxConfigData> GET_BOX_CONFIG{"LootBox.GET_BOX_CONFIG"};

    // `onResult` receives a row of the loot box configuration (not owned by the receiver).
    struct GetBoxConfigData {
        eng::Delegate<void(const LootBoxConfig*)> onResult;

        explicit GetBoxConfigData(eng::Delegate<void(const LootBoxConfig*)> onResult)
            : onResult(std::move(onResult)) {}
    };
};

}  // namespace kyv
