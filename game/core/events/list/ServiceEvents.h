#pragma once

#include "game/core/events/list/EventListHolder.h"

namespace kyv {

// Services hub events, raised through the controller host. Three carry a KYV::EventParam:
// REMOTE_CONFIG_LOADED (sender the services hub, p0 bool: answered with success),
// COUNT_ONE_SEC (sender the services hub, no value) and PUSH_SHOW_INTER (no sender,
// p0 std::int64_t: interstitials shown so far, raised only while 1 to 99).
struct EventList::Service {
    static constexpr const char* ANALYTICS_LOADED = "Service.ANALYTICS_LOADED";
    static constexpr const char* SOCIAL_LOADED = "Service.SOCIAL_LOADED";
    static constexpr const char* INIT_AD_DONE = "Service.INIT_AD_DONE";
    static constexpr const char* INIT_IAP_DONE = "Service.INIT_IAP_DONE";
    static constexpr const char* REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
    static constexpr const char* COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
    static constexpr const char* UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
    static constexpr const char* PUSH_SHOW_INTER = "Service.PUSH_SHOW_INTER";
    static constexpr const char* CLOSE_LOADING_SCREEN = "Service.CLOSE_LOADING_SCREEN";
    static constexpr const char* ON_ADD_ANALYTIC_SAVE_DATA = "Service.ON_ADD_ANALYTIC_SAVE_DATA";
    static constexpr const char* LOAD_SCENE = "Service.LOAD_SCENE";
    static constexpr const char* INIT_DONE = "Service.INIT_DONE";
    static constexpr const char* LOGIN_DONE = "Service.LOGIN_DONE";
    static constexpr const char* SHOW_INTER_DONE = "Service.SHOW_INTER_DONE";
    static constexpr const char* SHOW_REWARD = "Service.SHOW_REWARD";
};

}  // namespace kyv
