/*
 * Looks an advertising id up in a list kept in the secure store and, if it is not there, in a
 * downloaded sheet. The stored list is read once, on the first check, and a successful download
 * replaces it in memory and in the store. The callback can run during the call or later, when the
 * download ends.
 */
#include "game/debug/unlock/IdfaOnlineForCheatCode.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/log/Log.h"
#include "game/persistence/services/IDataService.h"

namespace kyv {

std::vector<std::string> IdfaOnlineForCheatCode::IdsIn(const std::string& text) {
    // Matches five groups of word characters joined by dashes anywhere in the text, so commas and
    // other cells are passed over. Group lengths are not checked: "1-2-3-4-5" matches too.
    static const std::regex kId(R"(\w+\-\w+\-\w+\-\w+\-\w+)");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kId);
         it != std::sregex_iterator(); ++it) {
        ids.push_back(it->str());
    }
    return ids;
}

std::string IdfaOnlineForCheatCode::ExportAddress() const {
    if (source_.sheetAddress.empty()) {
        return {};
    }
    return source_.sheetAddress + "?gid=" + source_.sheetId + "&single=true&output=csv";
}

bool IdfaOnlineForCheatCode::Holds(const std::string& idfa) const {
    return cached_ && std::find(cached_->begin(), cached_->end(), idfa) != cached_->end();
}

void IdfaOnlineForCheatCode::CheckContainInOnlineIDFA(const std::string& idfa,
                                                      KYV::IDataService& secureStore,
                                                      eng::HttpClient& http,
                                                      std::function<void(bool)> onComplete) {
    if (!loadedCache_) {
        loadedCache_ = true;
        const std::string stored = secureStore.GetString(LOCAL_IDFA_KEY, "");
        const nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
        // Text that is no JSON array leaves cached_ unset, which is distinct from an empty list:
        // the branch after a finished download answers false only when a list exists.
        if (list.is_array()) {
            std::vector<std::string> ids;
            for (const auto& entry : list) {
                if (entry.is_string()) {
                    ids.push_back(entry.get<std::string>());
                }
            }
            cached_ = std::move(ids);
        }
    }
    // A hit in the stored list answers at once and needs no network.
    if (Holds(idfa)) {
        onComplete(true);
        return;
    }
    if (isFetchOnlineSheet) {
        if (cached_) {
            onComplete(false);
        }
        return;
    }
    const std::string address = ExportAddress();
    if (address.empty() || downloading_) {
        return;
    }
    downloading_ = true;
    eng::HttpRequest request;
    request.url = address;
    request.timeout = std::chrono::seconds(30);
    request.maxBytes = 4u * 1024u * 1024u;
    eng::HttpCallbacks callbacks;
    // The handler keeps this and a reference to the store, so both must outlive the request; the
    // id is copied.
    callbacks.onComplete = [this, idfa, &secureStore,
                            onComplete = std::move(onComplete)](eng::HttpResponse response) {
        downloading_ = false;
        std::string text;
        if (response.Ok()) {
            text = response.body;
        } else {
            eng::Log::ErrorF("The debug menu's allow-list sheet could not be read: {}",
                             response.errorMessage.empty() ? std::to_string(response.status)
                                                           : response.errorMessage);
        }
        std::vector<std::string> ids = IdsIn(text);
        // Set for failed downloads too, so later checks do not request the sheet again.
        isFetchOnlineSheet = true;
        // A failed download or a sheet without ids leaves the stored list as it was.
        if (ids.empty()) {
            return;
        }
        eng::Log::InfoF("The debug menu's allow-list sheet lists {} ids", ids.size());
        // Written before the move on the next line empties ids.
        secureStore.SetString(LOCAL_IDFA_KEY, nlohmann::json(ids).dump());
        cached_ = std::move(ids);
        onComplete(Holds(idfa));
    };
    request_ = http.Send(std::move(request), std::move(callbacks));
}

}  // namespace kyv
