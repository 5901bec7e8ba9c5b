#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/EventParam.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

// Services hub events, raised through the controller host. Three carry a KYV::EventParam:
// REMOTE_CONFIG_LOADED (sender the services hub, p0 bool: answered with success),
// COUNT_ONE_SEC (sender the services hub, no value) and PUSH_SHOW_INTER (no sender,
// p0 std::int64_t: interstitials shown so far, raised only while 1 to 99).
struct EventList::Service {
    static constexpr EventKey<> ANALYTICS_LOADED{"Service.ANALYTICS_LOADED"};
    static constexpr EventKey<> SOCIAL_LOADED{"Service.SOCIAL_LOADED"};
    static constexpr EventKey<> INIT_AD_DONE{"Service.INIT_AD_DONE"};
    static constexpr EventKey<> INIT_IAP_DONE{"Service.INIT_IAP_DONE"};
    static constexpr EventKey<KYV::EventParam> REMOTE_CONFIG_LOADED{"Service.REMOTE_CONFIG_LOADED"};
    static constexpr EventKey<KYV::EventParam> COUNT_ONE_SEC{"Service.COUNT_ONE_SEC"};
    static constexpr EventKey<> UPDATE_TIME_SERVER{"Service.UPDATE_TIME_SERVER"};
    static constexpr EventKey<KYV::EventParam> PUSH_SHOW_INTER{"Service.PUSH_SHOW_INTER"};
    static constexpr EventKey<> CLOSE_LOADING_SCREEN{"Service.CLOSE_LOADING_SCREEN"};
    static constexpr EventKey<> ON_ADD_ANALYTIC_SAVE_DATA{"Service.ON_ADD_ANALYTIC_SAVE_DATA"};
    static constexpr EventKey<> LOAD_SCENE{"Service.LOAD_SCENE"};
    static constexpr EventKey<> INIT_DONE{"Service.INIT_DONE"};
    static constexpr EventKey<> LOGIN_DONE{"Service.LOGIN_DONE"};
    static constexpr EventKey<> SHOW_INTER_DONE{"Service.SHOW_INTER_DONE"};
    static constexpr EventKey<> SHOW_REWARD{"Service.SHOW_REWARD"};
};

}  // namespace kyv
