/*
 * Looks up the device's country over HTTP and maps its code to a region name. RequestInfo sends
 * the request, ReadInfo turns the JSON answer into a record, and a good record replaces m_Info,
 * which the getters read. The region is worked out afresh on each GetRegion call from the stored
 * code, not taken from the service's own region field.
 */
#include "game/services/hub/UserLocationIP.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "game/services/hub/CountryRegionTable.h"

namespace KYV {

std::string UserLocationIP::RegionOf(std::string_view countryCode) {
    if (countryCode.empty()) {
        return {};
    }
    // Only the argument is lowered, so the table's codes have to be lower case to match.
    const std::string code = eng::ToLowerAscii(countryCode);
    for (const CountryRegion& region : CountryRegionTable()) {
        for (const auto& [country, name] : region.countries) {
            if (country == code) {
                return region.name;
            }
        }
    }
    return {};
}

std::string UserLocationIP::GetRegion() {
    return RegionOf(m_Info.countryCode);
}

bool UserLocationIP::ReadInfo(std::string_view text, CountryInfoIP& info) {
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        return false;
    }
    // Filled apart from info, so members missing from the answer end up empty instead of keeping
    // old values, and a failed read leaves info untouched.
    CountryInfoIP read;
    const std::pair<const char*, std::string*> members[] = {
        {"ipaddress", &read.ipAddress},
        {"countrycode", &read.countryCode},
        {"countryname", &read.countryName},
        {"region", &read.region},
    };
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        // Keys match in any case: "countryCode" and "CountryCode" both fill the same field. A
        // value that is not text is kept as its JSON form, so the number 12 becomes "12", while
        // null becomes empty.
        const std::string key = eng::ToLowerAscii(it.key());
        for (const auto& [name, field] : members) {
            if (key == name) {
                *field = it.value().is_string() ? it.value().get<std::string>()
                         : it.value().is_null() ? std::string()
                                                : it.value().dump();
            }
        }
    }
    info = std::move(read);
    return true;
}

void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
    auto finish = [callback](bool ok) {
        if (callback) {
            callback(ok);
        }
    };
    if (client_ == nullptr || !eng::IsSecureOrLoopbackUrl(address_)) {
        eng::Log::Info("Error get location info: no allowed lookup address");
        finish(false);
        return;
    }
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Get;
    request.url = address_;
    request.maxBytes = 64 * 1024;
    eng::HttpCallbacks callbacks;
    callbacks.onComplete = [this, alive = std::weak_ptr<bool>(alive_),
                            finish](eng::HttpResponse response) {
        // Must stay ahead of every use of a member, since the answer can arrive after this object
        // is destroyed. The caller's callback is then not called either.
        if (alive.expired()) {
            return;
        }
        if (!response.Ok()) {
            eng::Log::Info("Error get location info: " +
                           (response.error != eng::HttpError::None
                                ? response.errorMessage
                                : "HTTP " + std::to_string(response.status)));
            finish(false);
            return;
        }
        // The answer names the player's address: the log shows only its country.
        CountryInfoIP info;
        if (!ReadInfo(response.body, info)) {
            eng::Log::Info("Location info unreadable");
            finish(false);
            return;
        }
        // Logged before the move below, which leaves info's strings unspecified.
        eng::Log::Info("Location info: country " + info.countryCode);
        // The record and the flag are set before the callback, so it can read the new country
        // through the getters.
        m_Info = std::move(info);
        m_IsHasInfo = true;
        finish(true);
    };
    client_->Send(std::move(request), std::move(callbacks));
}

}  // namespace KYV
