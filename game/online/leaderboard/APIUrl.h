#pragma once

#include <string>
#include <string_view>

namespace KYV {

// The addresses of the leaderboard and clan service: its base address (the service's
// scheme and host followed by "/api") and the fixed paths that follow it.
struct APIUrl {
    static constexpr const char* API = "/api";

    static constexpr const char* LOGIN_CUSTOM = "/auth/login-custom";
    static constexpr const char* UPDATE_PLATFORM_ID = "/auth/account";
    static constexpr const char* PROFILE = "/auth/profile";
    static constexpr const char* CURRENT_CLAN = "/auth/my-clan";
    static constexpr const char* SUBMIT_SCORE = "/leaderboards/submit";
    static constexpr const char* LB_GLOBAL = "/leaderboards/global";
    static constexpr const char* LB_COUNTRY = "/leaderboards/country";
    static constexpr const char* LB_GLOBAL_AROUND = "/leaderboards/global/around-me";
    static constexpr const char* LB_COUNTRY_AROUND = "/leaderboards/country/around-me";
    static constexpr const char* LB_GROUP_JOIN = "/leaderboard-groups/join";
    static constexpr const char* CLAN = "/clans";

    // The base address of a service host ("https://host[:port]", trailing slashes ignored):
    // the host followed by "/api".
    static std::string BaseOf(std::string_view host) {
        std::string base(host);
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        return base + API;
    }
};

}  // namespace KYV
